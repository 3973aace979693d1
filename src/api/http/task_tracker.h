#pragma once

#include <QByteArrayList>
#include <QTimer>

#include "api/http/companion_http_client.h"
#include "companion/records.h"
#include "utils/async.h"
#include "utils/http_error.h"

namespace qoru {

/// One request in the companion library: what its callbacks have brought, kept until it is read.
class TaskTracker {
public:
    TaskTracker(qint64 id, QString url, std::optional<std::chrono::milliseconds> timeout);

    void setHead(const CompanionResponse& response);
    void addData(const QByteArray& chunk);
    void close(const std::optional<QString>& error, CompanionFailure kind = CompanionFailure::other);

    /// Ends the request with this error and frees its connection, unless it has ended already.
    void abort(HttpError::Kind kind, const QString& message);

    /// Ends at the next of the calls above. For one waiter at a time.
    QCoro::Task<> changed();

    bool hasHead() const { return statusCode != 0; }
    bool isClosed() const { return closed_; }
    /// What came since the last call, as it came: a body that came while the thread was busy can be
    /// megabytes, which joining here would copy.
    QByteArrayList takeData() { return std::exchange(unread_, {}); }
    void throwIfFailed() const;

    int statusCode = 0;
    std::optional<qint64> contentLength;
    HeaderFields headers;

private:
    void checkTimeout();
    void closeWith(std::exception_ptr error);
    std::exception_ptr failure(HttpError::Kind kind, const QString& message) const;
    void wake();

    const qint64 id_;
    const QString url_;
    std::chrono::milliseconds timeout_{0};
    QTimer timer_;
    QByteArrayList unread_;
    bool closed_ = false;
    std::exception_ptr error_;
    std::optional<Completer<>> waiter_;
};

}  // namespace qoru
