/*
 * Answers the commands that a rule's scripts send to the host, and prints their console messages
 * to the debug log. A command arrives as an array with its name first and its arguments after it.
 * runHostCommand() looks the name up in a table, packs the message and the rule into a Call and
 * awaits the function found. Work that can take long, such as selectors, RSA and decoding a
 * response, goes to the thread pool.
 */
#include "api/script/host_functions.h"

#include <map>

#include "api/analyzer/analyzer_html.h"
#include "api/analyzer/analyzer_xpath.h"
#include "api/http/analyze_url.h"
#include "api/http/analyzer_http_server.h"
#include "api/http/debug_log.h"
#include "api/script/qo_js_engine.h"
#include "api/script/rsa_utils.h"
#include "database/cache_data_item_manage.h"
#include "utils/async.h"
#include "utils/utils.h"

namespace qoru {

namespace {

/// What a command that does not exist answers.
constexpr auto kUnknownCommandAnswer = "sadas";

// Owns the message and the rule, so a command can keep using them while it is suspended.
struct Call {
    Json message;
    SiteRule siteRule;

    /// Counted from 1; null when it is missing.
    Json takeValue(size_t number) { return std::move(message[number]); }

    QString text(size_t number) {
        // Reading past the end of a non-const array adds nulls to it, so a missing argument is
        // seen as null here.
        const auto text = jsonAs<QString>(message[number]);
        if (!text) throwWrongJsonKind(message[0].get<std::string>(), message[number]);
        return *text;
    }
};

QCoro::Task<Json> httpRequest(Call call) {
    HttpResponse response = co_await AnalyzeUrl::urlRuleParser(call.takeValue(1), call.siteRule);
    // The closure takes the response over, because it runs in the pool.
    auto describe = [response = std::move(response)] {
        const QString body = response.text();
        Json answer = Json::object();
        jsonAppendMember(answer, "body", body);
        // A web view's answer is text, so its bytes are that text in UTF-8. Other answers give the
        // data as received.
        jsonAppendMember(answer, "bytes", QoJsEngine::bytes(response.webviewText ? body.toUtf8() : response.data));
        jsonAppendMember(answer, "statusCode", response.statusCode);
        jsonAppendMember(answer, "headers", response.headers.toJson());
        return answer;
    };
    co_return co_await runInPool(std::move(describe));
}

/// A command that only computes from two texts, which can take long.
template <auto kFunction>
QCoro::Task<Json> inPool(Call call) {
    // Both texts are taken out before the work is handed over, so an argument of the wrong kind
    // throws here and not in the pool.
    return runInPool([first = call.text(1), second = call.text(2)] { return Json(kFunction(first, second)); });
}

/// A bound that a host function met, with the rule and the function named.
Error boundOf(const Call& call, const LimitError& error) {
    const QString name = Utils::empty(call.siteRule.siteName) ? call.siteRule.siteId : *call.siteRule.siteName;
    return Error(u"规则「%1」的 tools.%2: %3"_s.arg(name, textForm(call.message[0]), errorText(error)));
}

QCoro::Task<Json> httpServer(Call call) {
    const QString content = call.text(1);
    const QString suffix = call.text(2);
    auto& server = AnalyzerHttpServer::instance();
    server.start();
    // A blank suffix means the default extension. Any other is passed on untrimmed.
    const QString extension = trim(suffix).isEmpty() ? AnalyzerHttpServer::kDefaultExtension : suffix;
    try {
        co_return Json(server.add(content, extension, call.siteRule.siteId));
    } catch (const LimitError& error) {
        // Only a bound that was met gets the rule's name; other errors pass through unchanged.
        throw boundOf(call, error);
    }
}

// The script's key stands in the place of a site id. Both cache commands build their entry here,
// so a key is mapped alike for reading and writing. The calling rule has no part in it.
CacheDataItem cacheEntry(const QString& key) {
    return {.siteId = key, .time = nowMilliseconds(), .chapterIndex = 0};
}

QCoro::Task<Json> getCache(Call call) {
    const auto entry = CacheDataItemManage::getSync(cacheEntry(call.text(1)).recordId());
    // A missing entry and an empty one both answer null.
    if (!entry || entry->content.isEmpty()) co_return Json();
    co_return jsonDecode(entry->content);
}

QCoro::Task<Json> setCache(Call call) {
    CacheDataItem entry = cacheEntry(call.text(1));
    const Json value = call.takeValue(2);
    // Null is not stored, and an entry already under the key stays as it was.
    if (value.is_null()) co_return Json();
    entry.content = jsonEncode(value);
    try {
        co_await CacheDataItemManage::putScriptValue(entry, call.siteRule.siteId);
    } catch (const LimitError& error) {
        throw boundOf(call, error);
    }
    co_return Json();
}

}  // namespace

QCoro::Task<Json> runHostCommand(Json message, SiteRule siteRule) {
    static const std::map<QString, QCoro::Task<Json> (*)(Call)> commands = {
        {u"httpRequest"_s, httpRequest},
        {u"xpathSelector"_s, inPool<AnalyzerXPath::select>},
        {u"httpServer"_s, httpServer},
        {u"cssSelector"_s, inPool<AnalyzerHtml::select>},
        {u"rsaEncrypt"_s, inPool<rsaEncrypt>},
        {u"rsaDecrypt"_s, inPool<rsaDecrypt>},
        {u"rsaEncryptWithPrivate"_s, inPool<rsaEncryptWithPrivate>},
        {u"rsaDecryptWithPublic"_s, inPool<rsaDecryptWithPublic>},
        {u"getCache"_s, getCache},
        {u"setCache"_s, setCache},
    };
    if (!message.is_array() || message.empty()) throwWrongJsonKind("__Q_MSG", message);
    const auto command = commands.find(textForm(message.front()));
    if (command == commands.end()) co_return Json(kUnknownCommandAnswer);
    // The message may be moved now, as the lookup above was the last to need it here.
    Call call{std::move(message), std::move(siteRule)};
    co_return co_await command->second(std::move(call));
}

void printToDebugLog(const Json& message) {
    // Leaves before any text is made when the log is closed.
    if (!debugLog().open || !message.is_array() || message.empty()) return;
    QStringList parts;
    for (const Json& part : message) parts.append(textForm(part));
    // The first part is the level and the others are joined by spaces: ["warn", "a", "b"] adds the
    // warning "a b". A level other than the three below adds nothing.
    const QString level = parts.takeFirst();
    const QString line = parts.join(u' ');
    if (level == u"log") debugLog().addLog(line);
    if (level == u"warn") debugLog().addWarn(line);
    if (level == u"error") debugLog().addError(line);
}

}  // namespace qoru
