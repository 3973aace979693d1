/*
 * Runs the stages of a site rule separately, from search and discovery through detail and chapters
 * to content, and also plain scripts. Apart from loadContent, which works from a stored item's
 * JSON, the handlers build a new engine or API object from the request's rule.
 */
#include "api/api_from_rule.h"
#include "api/content_manage.h"
#include "api/script/qo_js_engine.h"
#include "operations.h"

namespace qoru::probe {
namespace {

qint64 pageArgument(const Json& request) {
    // Pages count from 1 by default, while the tab in discover defaults to 0.
    return jsonStrict<qint64>(request, "page").value_or(1);
}

template <typename Record>
Json listJson(const std::optional<QList<Record>>& records) {
    // Null means there was no list at all; a list without records gives an empty array instead.
    if (!records) return nullptr;
    Json list = Json::array();
    for (const Record& record : *records) list.push_back(record.toJson());
    return list;
}

QCoro::Task<Json> script(Json request) {
    // The engine is a local of the coroutine, so it stays alive while the awaited evaluation is
    // suspended.
    QoJsEngine engine(ruleArgument(request));
    co_return co_await engine.evaluate(textArgument(request, "code"));
}

QCoro::Task<Json> search(Json request) {
    const APIFromRule api(ruleArgument(request));
    const auto result = co_await api.search(textArgument(request, "keyword"), pageArgument(request));
    co_return listJson(result.data);
}

QCoro::Task<Json> discover(Json request) {
    const APIFromRule api(ruleArgument(request));
    const qint64 tab = jsonStrict<qint64>(request, "tab").value_or(0);
    // QList::value returns a default-constructed DiscoverRule for an index out of range, so with
    // two discover rules a tab of 2 uses a default searchRule and does not fail. The query below
    // still carries tabIndex 2.
    const auto tabRule = api.siteRule().discoverRules.value_or(QList<DiscoverRule>()).value(tab).searchRule;
    const Json query = {{"filters", jsonMember(request, "filters")}, {"tabIndex", tab}};
    const auto result = co_await api.discover(query, tabRule, pageArgument(request));
    co_return listJson(result.data);
}

QCoro::Task<Json> detail(Json request) {
    const APIFromRule api(ruleArgument(request));
    const auto result = co_await api.detail(jsonMember(request, "query"));
    // Without data the answer is a JSON null, not an empty object.
    co_return result.data ? result.data->toJson() : Json();
}

QCoro::Task<Json> chapter(Json request) {
    const APIFromRule api(ruleArgument(request));
    const auto result = co_await api.chapter(jsonMember(request, "query"));
    co_return listJson(result.data);
}

QCoro::Task<Json> content(Json request) {
    const APIFromRule api(ruleArgument(request));
    const auto result = co_await api.content(jsonMember(request, "query"));
    co_return Json(result.data);
}

QCoro::Task<Json> loadContent(Json request) {
    const auto texts = co_await ContentManage::loadContent(SearchItem::fromJson(jsonMember(request, "item")));
    co_return Json(texts);
}

}  // namespace

void addRuleOperations(Operations& operations) {
    operations[u"script"_s] = script;
    operations[u"search"_s] = search;
    operations[u"discover"_s] = discover;
    operations[u"detail"_s] = detail;
    operations[u"chapter"_s] = chapter;
    operations[u"content"_s] = content;
    operations[u"loadContent"_s] = loadContent;
}

}  // namespace qoru::probe
