#pragma once

#include <QVariant>

#include <optional>

#include "companion/records.h"

namespace qoru {

/// Where the library reports on a request: the head at most once, then the body's chunks in order, and
/// last the completion, exactly once. They run from the UI thread's event loop.
struct HttpCallbacks {
    void (*data)(const QByteArray& chunk, qint64 id);
    void (*response)(const CompanionResponse& response);
    void (*complete)(qint64 id, const std::optional<QString>& error, CompanionFailure kind);
};

/// The response callback's list as a record. Throws FormatError for a list of another shape.
CompanionResponse decodeResponse(const QVariant& list);

}  // namespace qoru
