/*
 * Describes a fetched page as the JSON objects that scripts get as `request` and `response`.
 */
#include "api/page_info.h"

#include "utils/json.h"

namespace qoru {

QString PageInfo::getRealUri() const {
    const QString uri = requestOptions.uri();
    const auto& extra = requestOptions.extra;
    // The redirect's target counts only if it was recorded for this very URL; otherwise the URL
    // itself is the answer.
    return extra.location && extra.originalUrl == uri ? *extra.location : uri;
}

Json PageInfo::request() const {
    return {{"url", getRealUri()}, {"headers", requestOptions.headers.toJson()}, {"method", requestOptions.method}};
}

Json PageInfo::response() const {
    Json info = Json::object();
    jsonAppendMember(info, "body", body);
    jsonAppendMember(info, "headers", headers.toJson());
    jsonAppendMember(info, "statusCode", statusCode);
    return info;
}

}  // namespace qoru
