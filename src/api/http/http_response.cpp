#include "api/http/http_response.h"

#include "api/http/uri.h"
#include "utils/decode_body.h"
#include "utils/text.h"

namespace qoru {

QString RequestOptions::uri() const {
    return normalizeUri(path).value_or(path);
}

QString HttpResponse::text() const {
    return webviewText ? *webviewText : DecodeBody::decode(data, headers.value(u"content-type"));
}

BadResponseError::BadResponseError(HttpResponse response)
    : HttpError(Kind::badResponse, u"服务器返回状态码 %1"_s.arg(response.statusCode)),
      response_(std::make_shared<const HttpResponse>(std::move(response))) {}

}  // namespace qoru
