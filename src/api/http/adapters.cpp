/*
 * Sends requests through the companion client and follows redirects itself, one hop at a time.
 * MyAdapter works on a copy of the options, which is rewritten after each redirect, logged and
 * passed to ConversionLayerAdapter to be sent as a plain request. The caller's options change only
 * in their extras, which record the first redirect.
 */
#include "api/http/adapters.h"

#include "api/http/http_log.h"
#include "api/http/uri.h"
#include "companion/redirects.h"
#include "utils/log.h"
#include "utils/text.h"

namespace qoru {
namespace {

void logRequest(const RequestOptions& options, qint64 run) {
    if (!httpLog().records(run)) return;
    const QString data = options.data ? u"\n\nhttpParams:\n\n"_s + options.dataText : QString();
    httpLog().urls.append({options.path, options.method + data});
    httpLog().requests.append(options.headers);
}

[[noreturn]] void throwRedirectError(const char* reason, const QString& url) {
    throw HttpError(HttpError::Kind::client, QString::fromUtf8(reason) + u", "_s + url);
}

void redirect(RequestOptions& options, const StreamedResponse& response) {
    const QString from = options.uri();
    const auto location = response.headers().value(u"location");
    // A relative location is resolved against the hop that sent it: from "/b/c", "d" leads to
    // "/b/d". A missing or unresolvable one throws.
    const auto target = location ? resolveUri(from, *location) : std::nullopt;
    if (!target) throwRedirectError(companion::kBadRedirect, from);
    logLine(u"location:"_s + *target);
    // Headers removed here are gone for the later hops as well, even if one of them leads back to
    // the first site.
    if (!companion::isSameSite(from, *target)) {
        for (const QStringView name : companion::kSiteBoundHeaders) options.headers.remove(name);
    }
    options.path = *target;
    // Tested before the method is overwritten. The headers that describe the body go with it, or
    // they would announce one that is not sent.
    if (companion::turnsIntoGet(response.statusCode(), options.method)) {
        options.method = u"GET"_s;
        options.data.reset();
        options.dataText.clear();
        for (const QStringView name : companion::kBodyHeaders) options.headers.remove(name);
    }
}

}  // namespace

QCoro::Task<StreamedResponse> ConversionLayerAdapter::fetch(const RequestOptions& options) const {
    return client_.send(fromOptions(options));
}

PlainRequest ConversionLayerAdapter::fromOptions(const RequestOptions& options) {
    PlainRequest request{.url = options.path, .method = options.method, .timeout = options.timeout};
    for (const auto& [name, value] : options.headers) request.headers.set(name.toLower(), value);
    if (options.data) request.body = options.data->toUtf8();
    return request;
}

QCoro::Task<StreamedResponse> MyAdapter::fetch(RequestOptions& options) const {
    // Taken once, before the first wait, and tested at each entry, so that the entries belong to
    // the run in which the request began.
    const qint64 run = httpLog().run;
    RequestOptions hop = options;
    for (int redirects = 0;; ++redirects) {
        logRequest(hop, run);
        StreamedResponse response = co_await next_.fetch(hop);
        if (httpLog().records(run)) httpLog().responses.append(response.headers());
        if (!hop.followRedirects || !companion::isRedirect(response.statusCode())) co_return response;

        // A limit of 5 would allow five redirects, and the sixth would throw.
        if (redirects == companion::kMaxRedirects) throwRedirectError(companion::kTooManyRedirects, options.uri());
        redirect(hop, response);
        // `options` still holds the first address, since only `hop` was rewritten. Later hops are
        // not noted, so `location` is the first target and not always the final one.
        if (redirects == 0) {
            options.extra.location = hop.path;
            options.extra.originalUrl = options.uri();
        }
    }
}

}  // namespace qoru
