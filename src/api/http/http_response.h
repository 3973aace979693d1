#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

#include "api/http/header_fields.h"
#include "utils/http_error.h"

namespace qoru {

/// One request of a rule.
struct RequestOptions {
    /// What the transport noted on the way.
    struct Extra {
        bool h2 = false;
        std::optional<QString> location;     ///< The target of the first redirect that was followed.
        std::optional<QString> originalUrl;  ///< The `uri()` that was redirected.
    };

    QString path;  ///< The URL as the rule gave it.
    QString method = QStringLiteral("GET");
    HeaderFields headers;
    std::optional<QString> data;  ///< The body; it is sent as UTF-8.
    QString dataText;             ///< The body as the rule gave it, for the HTTP log.
    bool followRedirects = true;
    std::optional<std::chrono::seconds> maxStale;                  ///< Present when the response cache is to be used.
    std::chrono::milliseconds timeout = std::chrono::seconds(10);  ///< To connect, to send and to receive, each.
    Extra extra;

    /// The URL as it goes out, with everything escaped that a URL cannot hold.
    QString uri() const;
};

/// The answer to a request of a rule.
struct HttpResponse {
    /// The status of the answer to a request spec that asked for no request.
    static constexpr int kNoRequest = 322;

    QByteArray data;                     ///< The body; empty for a page from the web view.
    std::optional<QString> webviewText;  ///< The body of a page from the web view, and only of that.
    int statusCode = 0;
    HeaderFields headers;           ///< With names in lower case.
    RequestOptions requestOptions;  ///< Of the first request, also after redirects.

    bool hasBody() const { return webviewText ? !webviewText->isEmpty() : !data.isEmpty(); }

    /// The one value of "content-type", if any. Throws FormatError when the site gave several: which of
    /// them the body is written in cannot be known.
    std::optional<QString> contentType() const;

    /// The web view's text, or else the bytes through DecodeBody, which may throw, also FormatError as
    /// `contentType` does. Any thread may call it.
    QString text() const;
};

/// A status above 400.
class BadResponseError : public HttpError {
public:
    explicit BadResponseError(HttpResponse response);

    const HttpResponse& response() const { return *response_; }

private:
    std::shared_ptr<const HttpResponse> response_;
};

}  // namespace qoru
