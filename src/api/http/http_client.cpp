/*
 * Sends a request either through the web view or through the cache and the adapter behind it.
 * `get` and `post` choose the web view when the options hold a "webview" value other than null;
 * otherwise they build RequestOptions for `fetch`. That asks the cache first, goes to the site
 * only when it has no answer, and offers the new answer to the cache.
 */
#include "api/http/http_client.h"

#include "api/http/adapters.h"
#include "api/http/cache_store.h"
#include "api/http/request_body.h"
#include "api/http/response_cache.h"
#include "api/http/webview_request.h"

namespace qoru {
namespace {

constexpr int kHighestAcceptedStatus = 400;

QCoro::Task<HttpResponse> fetchFromSite(RequestOptions options) {
    const MyAdapter adapter;
    StreamedResponse streamed = co_await adapter.fetch(options);
    // The options are moved only now, since the adapter was given them by name until the head
    // arrived.
    HttpResponse response{
        .statusCode = streamed.statusCode(), .headers = streamed.headers(), .requestOptions = std::move(options)};
    response.data = co_await streamed.readAll();
    // Thrown after the body is read, so the error carries the whole answer. Status 400 still
    // passes and 401 throws, and a thrown answer never reaches the cache.
    if (response.statusCode > kHighestAcceptedStatus) throw BadResponseError(std::move(response));
    co_return response;
}

void setBody(RequestOptions& options, const Json& body) {
    const auto contentType = options.headers.value(u"content-type");
    options.data = serializeBody(body, contentType.value_or(QString()));
    // Without a body, no content type or length is set.
    if (!options.data) return;
    options.dataText = textForm(body);
    if (!contentType) options.headers.set(u"content-type"_s, u"application/x-www-form-urlencoded"_s);
    // Counts UTF-8 bytes, not QString units: "é" is one unit but two bytes.
    options.headers.set(u"content-length"_s, QString::number(options.data->toUtf8().size()));
}

bool asksForWebview(const FetchOptions& options) {
    return !jsonMember(options.webview, "webview").is_null();
}

QCoro::Task<HttpResponse> postThroughWebview(QString url, Json body, HeaderFields headers, Json options) {
    auto response = webviewRequestWithWindows(url, headers, options, u"POST"_s, webviewPostData(body, headers));
    co_return co_await response;
}

}  // namespace

QCoro::Task<HttpResponse> get(QString url, HeaderFields headers, FetchOptions options) {
    if (asksForWebview(options)) return webviewRequestWithWindows(url, headers, options.webview);
    return fetch(makeOptions(url, headers, options));
}

QCoro::Task<HttpResponse> post(QString url, Json body, HeaderFields headers, FetchOptions options) {
    if (asksForWebview(options)) return postThroughWebview(url, body, headers, options.webview);
    RequestOptions request = makeOptions(url, headers, options);
    request.method = u"POST"_s;
    setBody(request, body);
    return fetch(std::move(request));
}

RequestOptions makeOptions(const QString& url, const HeaderFields& headers, const FetchOptions& options) {
    RequestOptions request{
        .path = url, .headers = headers, .followRedirects = !options.forbidRedirect, .extra = {.h2 = options.h2}};
    // Only -1 leaves `maxStale` unset; a cache time of 0 sets it to zero seconds.
    if (options.cacheTime != FetchOptions::kNoCache) request.maxStale = std::chrono::seconds(options.cacheTime);
    return request;
}

QCoro::Task<HttpResponse> fetch(RequestOptions options) {
    // The local pointer keeps the cache alive across the waits, even if the store is closed
    // meanwhile.
    const auto cache = responseCache();
    std::optional<HttpResponse> response = co_await cache->answer(options);
    if (!response) {
        response = co_await fetchFromSite(std::move(options));
        cache->take(*response);
    }
    co_return std::move(*response);
}

}  // namespace qoru
