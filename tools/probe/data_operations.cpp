/*
 * Exposes rule parsing and byte decoding as named operations that work on data carried in the
 * request itself.
 */
#include "operations.h"
#include "utils/auto_decode.h"
#include "utils/decode_body.h"

namespace qoru::probe {
namespace {

QCoro::Task<Json> ruleJson(Json request) {
    // The reply is the rule after a round trip through SiteRule, so it shows what parsing made of
    // the input.
    co_return SiteRule::fromJson(jsonMember(request, "rule")).toJson();
}

QCoro::Task<Json> decode(Json request) {
    // Null bytes stand for an empty body here, whereas bytesArgument would throw on them.
    const QByteArray bytes = jsonMember(request, "bytes").is_null() ? QByteArray() : bytesArgument(request, "bytes");
    co_return Json(DecodeBody::decode(bytes, jsonStrict<QString>(request, "contentType")));
}

QCoro::Task<Json> readText(Json request) {
    co_return Json(autoReadBytes(bytesArgument(request, "bytes")));
}

}  // namespace

void addDataOperations(Operations& operations) {
    operations[u"ruleJson"_s] = ruleJson;
    operations[u"decode"_s] = decode;
    operations[u"readText"_s] = readText;
}

}  // namespace qoru::probe
