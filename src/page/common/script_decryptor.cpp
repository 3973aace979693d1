#include "page/common/script_decryptor.h"

#include <QHash>

#include "api/http/header_fields.h"
#include "api/script/qo_js_engine.h"
#include "database/site_rule_manage.h"
#include "utils/lanes.h"
#include "utils/utils.h"

namespace qoru {
namespace {

using Place = ScriptDecryptor::Place;

constexpr int kCoverLanes = 6;

/// The failures of the scripts that met their limits, by rule and script: such a script would only
/// spend as much again on the next picture, so it is not run again in this run of the program.
QHash<std::pair<QString, QString>, std::exception_ptr>& limitsMet() {
    static QHash<std::pair<QString, QString>, std::exception_ptr> failures;
    return failures;
}

QString typeName(Place place) {
    switch (place) {
    case Place::list: return u"list"_s;
    case Place::favorite: return u"favorite"_s;
    case Place::detail: return u"detail"_s;
    case Place::content: return u"content"_s;
    }
    Q_UNREACHABLE();
}

std::optional<QByteArray> bytesOf(const std::string& result) {
    const Json object = jsonDecodeUtf8(QByteArrayView(result));
    if (!object.is_object()) return std::nullopt;
    const Json& values = jsonMember(object, "bytes");
    if (!values.is_array()) throwWrongJsonKind("bytes", values);
    QByteArray bytes;
    bytes.reserve(qsizetype(values.size()));
    for (const Json& value : values) {
        if (!value.is_number_integer()) throwWrongJsonKind("bytes", value);
        bytes.append(char(value.get<qint64>()));
    }
    return bytes;
}

/// The hook's own rule, else the one stored under its site id. Needs nothing of the hook after the wait.
QCoro::Task<std::optional<SiteRule>> ruleOf(std::optional<SiteRule> rule, QString siteId) {
    if (rule) co_return rule;
    co_return co_await SiteRuleManage::findSiteRuleWithId(siteId);
}

QCoro::Task<QByteArray> runScript(SiteRule rule, Place place, QString url, QByteArray bytes, std::stop_token cancel) {
    const std::pair key{rule.siteId, *rule.coverDecryptJs};
    if (const std::exception_ptr failure = limitsMet().value(key)) std::rethrow_exception(failure);
    Json variables;
    variables["coverParam"] = {{"bytes", QoJsEngine::bytes(bytes)}, {"url", url}, {"type", typeName(place)}};
    QoJsEngine engine(rule, cancel);
    Json result;
    try {
        result = co_await engine.evaluateWith(*rule.coverDecryptJs, std::move(variables), u"coverDecryptJs"_s);
    } catch (const SharedScriptLimitError&) {
        throw;  // Others may have taken the memory, and the next picture may well fit.
    } catch (const ScriptLimitError&) {
        limitsMet().insert(key, std::current_exception());
        throw;
    }
    engine.close();
    if (!result.is_string()) co_return bytes;

    auto read = [result = std::move(result)] { return bytesOf(result.get_ref<const std::string&>()); };
    const std::optional<QByteArray> decrypted = co_await runInPool(std::move(read));
    co_return decrypted.value_or(bytes);
}

}  // namespace

ScriptDecryptor::ScriptDecryptor(Place place, SiteRule rule) : place_(place), rule_(std::move(rule)) {}

ScriptDecryptor::ScriptDecryptor(Place place, QString siteId) : place_(place), siteId_(std::move(siteId)) {}

QCoro::Task<QByteArray> ScriptDecryptor::decrypt(QString url, QByteArray bytes) {
    const Place place = place_;
    const std::stop_token cancel = canceller_.token();
    const std::optional<SiteRule> rule = co_await ruleOf(rule_, siteId_);
    if (!rule || Utils::empty(rule->coverDecryptJs)) co_return bytes;
    if (place == Place::detail || place == Place::content)
        co_return co_await runScript(*rule, place, url, bytes, cancel);

    static Lanes lanes(kCoverLanes);
    const Lanes::Lane lane = co_await lanes.enter();
    try {
        co_return co_await runScript(*rule, place, url, bytes, cancel);
    } catch (const std::exception& error) {
        throwIfCancelled(cancel);
        Utils::toast(u'[' + typeName(place) + u"]图片解密失败!"_s + errorText(error));
    }
    co_return bytes;
}

QCoro::Task<std::optional<QString>> ScriptDecryptor::userAgent() {
    const std::optional<SiteRule> rule = co_await ruleOf(rule_, siteId_);
    // As the rule's requests read its header fields; fields that do not parse fail those, and name nothing here.
    const auto headers = rule && rule->httpHeaders ? tryJsonDecode(*rule->httpHeaders) : std::nullopt;
    co_return headers ? convertHeaders(*headers).value(u"user-agent") : std::nullopt;
}

}  // namespace qoru
