#pragma once

#include <QCoro/QCoroTask>

#include "api/http/http_response.h"
#include "utils/json.h"

// The HTTP client of rules: the response cache in front, the chain of transports behind.

namespace qoru {

/// The user agent of a request that names none.
inline const QString kDefaultUserAgent =
    u"Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/100.0.4896.60 Safari/537.36 Edg/100.0.1185.29"_s;

/// What a request spec says beside its URL, header fields and body.
struct FetchOptions {
    static constexpr qint64 kNoCache = -1;

    qint64 cacheTime = kNoCache;  ///< In seconds.
    bool forbidRedirect = false;
    bool h2 = false;

    /// Those of "webview", "sourceRegex", "notSourceRegex", "webviewJs" and "webviewJsDelay" that the spec
    /// gives a value other than null, unchecked.
    Json webview = Json::object();
};

/// These fail with BadResponseError for a status above 400, and with HttpError when no whole answer came.
QCoro::Task<HttpResponse> get(QString url, HeaderFields headers, FetchOptions options);
QCoro::Task<HttpResponse> post(QString url, Json body, HeaderFields headers, FetchOptions options);

RequestOptions makeOptions(const QString& url, const HeaderFields& headers, const FetchOptions& options);

/// Sends a request past the web view. Fails with StateError before `initcacheStore`.
QCoro::Task<HttpResponse> fetch(RequestOptions options);

}  // namespace qoru
