/*
 * Sends the user to the login route with the rule and, if a cookie comes back, merges it into a
 * copy of the rule's headers. The rule itself is not changed; storing the result is left to the
 * caller.
 */
#include "page/common/site_login.h"

#include "utils/json.h"
#include "utils/utils.h"
#include "widget/navigator.h"

namespace qoru {
namespace {

QString withCookie(const QString& httpHeaders, const QString& cookie) {
    // Blank headers count as an empty object.
    const std::optional<Json> old = tryJsonDecode(trim(httpHeaders).isEmpty() ? u"{}"_s : httpHeaders);
    if (!old || !old->is_object()) throw FormatError(u"规则的请求头不是JSON对象,登录信息未保存"_s);
    Json headers = Json::object();
    for (const auto& [name, value] : old->items()) {
        const bool isCookie = qstricmp(name.c_str(), "Cookie") == 0;
        // Folds each spelling into one key: {"cookie": "a"} ends as {"Cookie": "b"}, not as two
        // fields that differ in case.
        headers[isCookie ? "Cookie" : name] = value;
    }
    headers["Cookie"] = cookie;
    return jsonEncode(headers);
}

}  // namespace

QCoro::Task<std::optional<QString>> headersAfterLogin(Navigator& navigator, SiteRule rule) {
    const RouteArguments arguments("siteRule", rule);
    const std::optional<QString> cookie = co_await navigator.toNamed<QString>(u"/login"_s, arguments);
    if (Utils::empty(cookie)) co_return std::nullopt;
    co_return withCookie(rule.httpHeaders.value_or(QString()), *cookie);
}

}  // namespace qoru
