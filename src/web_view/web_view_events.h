#pragma once

#include <QString>

#include <functional>
#include <optional>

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

/// A page's call of `alert`, `confirm` or `prompt`. The page waits until it is answered.
struct ScriptDialog {
    enum class Kind { alert, confirm, prompt };

    Kind kind = Kind::alert;
    QString message;
    QString defaultText;

    /// A text accepts and nothing declines. Harmless once the view is gone.
    std::function<void(const std::optional<QString>&)> answer;
};

}  // namespace qoru
