#pragma once

#include <QString>

namespace qoru {

/// A navigation completes whether it brought a page or not; a load error comes just before.
enum class LoadingState { none, loading, navigationCompleted };

enum class WebErrorStatus {
    unknown,
    certificateIsInvalid,
    timeout,
    cannotConnect,  ///< Also a connection that broke.
    hostNameNotResolved,
    redirectFailed,
};

/// A navigation that brought no page. A server's own error page is a page.
struct WebLoadError {
    WebErrorStatus status = WebErrorStatus::unknown;
    QString description;
};

}  // namespace qoru
