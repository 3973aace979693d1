#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "api/http/header_fields.h"

namespace qoru {

class TaskTracker;

struct PlainRequest {
    QString url;  ///< What a URL cannot hold is escaped when it is sent.
    HeaderFields headers;
    QString method = QStringLiteral("GET");
    QByteArray body;

    /// The longest that connecting, sending and the wait for more of the answer may each take. The
    /// time-outs of the network settings hold as well.
    std::optional<std::chrono::milliseconds> timeout;
};

/// A whole answer, of any status.
struct PlainResponse {
    int statusCode = 0;
    HeaderFields headers;
    QByteArray body;
};

/// An answer whose head is here while its body is still arriving. Destroying it ends the transfer, and
/// a read that still waits then fails with HttpError::Kind::cancel.
class StreamedResponse {
public:
    using Progress = std::function<void(qint64 received, std::optional<qint64> total)>;

    StreamedResponse(StreamedResponse&&) noexcept;
    StreamedResponse& operator=(StreamedResponse&&) noexcept;
    ~StreamedResponse();

    int statusCode() const;
    std::optional<qint64> contentLength() const;

    /// With names in lower case, every field as it came, repeats included.
    const HeaderFields& headers() const;

    /// What has arrived since the last read, waiting for it if need be; nothing at the body's end.
    /// Fails with HttpError when the body breaks off. One read at a time.
    QCoro::Task<std::optional<QByteArray>> read();

    /// The rest of the body.
    QCoro::Task<QByteArray> readAll(Progress onProgress = {});

private:
    friend class CompanionHttpClient;
    explicit StreamedResponse(std::shared_ptr<TaskTracker> tracker);

    std::shared_ptr<TaskTracker> tracker_;
};

/// Sends requests through the companion library, from the UI thread. A client holds nothing but its
/// flag, and its requests may outlive it.
class CompanionHttpClient {
public:
    /// With the flag the library follows redirects; without it they come back as they are.
    static CompanionHttpClient create(bool flag) { return CompanionHttpClient(flag); }

    /// Ends when the head has arrived, whatever its status. Fails with HttpError.
    QCoro::Task<StreamedResponse> send(PlainRequest request) const { return start(std::move(request), flag_); }

    /// A GET with its body collected.
    QCoro::Task<PlainResponse> get(const QString& url, const HeaderFields& headers = {}) const;

private:
    explicit CompanionHttpClient(bool flag) : flag_(flag) {}

    static QCoro::Task<StreamedResponse> start(PlainRequest request, bool flag);

    bool flag_;
};

}  // namespace qoru
