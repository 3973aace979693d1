/*
 * Reads typed arguments out of a request; what these helpers throw becomes that request's error
 * reply.
 */
#include "operations.h"

namespace qoru::probe {

QString textArgument(const Json& request, std::string_view key) {
    const auto text = jsonStrict<QString>(request, key);
    if (!text) throwWrongJsonKind(key, nullptr);
    return *text;
}

QByteArray bytesArgument(const Json& request, std::string_view key) {
    // By default fromBase64 skips characters outside the alphabet, so malformed input gives other
    // bytes, not an error.
    return QByteArray::fromBase64(textArgument(request, key).toLatin1());
}

SiteRule ruleArgument(const Json& request) {
    const Json& rule = jsonMember(request, "rule");
    return rule.is_null() ? SiteRule() : SiteRule::fromJson(rule);
}

}  // namespace qoru::probe
