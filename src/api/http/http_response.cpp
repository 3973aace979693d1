/*
 * Gives requests and responses the values that are derived from their plain fields: the URL to
 * send, the one content type, and the body as text, which takes its encoding hint from that
 * content type.
 */
#include "api/http/http_response.h"

#include "api/http/uri.h"
#include "utils/decode_body.h"
#include "utils/text.h"

namespace qoru {

// A URL that normalizeUri rejects is returned as the rule gave it.
QString RequestOptions::uri() const {
    return normalizeUri(path).value_or(path);
}

std::optional<QString> HttpResponse::contentType() const {
    QStringList types = headers.values(u"content-type");
    // Proxies that add the field again add the same value, which says nothing new.
    types.removeDuplicates();
    if (types.size() > 1)
        throw FormatError(u"响应头 content-type 有 %1 个值: "_s.arg(types.size()) + types.join(u" | "_s));
    return types.isEmpty() ? std::nullopt : std::optional(types.first());
}

QString HttpResponse::text() const {
    return webviewText ? *webviewText : DecodeBody::decode(data, contentType());
}

// The base class reads the status before the response is moved away. Copies of the error share one
// response.
BadResponseError::BadResponseError(HttpResponse response)
    : HttpError(Kind::badResponse, u"服务器返回状态码 %1"_s.arg(response.statusCode)),
      response_(std::make_shared<const HttpResponse>(std::move(response))) {}

}  // namespace qoru
