/*
 * Registers probe operations that evaluate rule expressions on given content, or a JSONPath on a
 * given document, and answer with JSON. One template serves both manager getters, which are picked
 * at compile time by member pointer.
 */
#include "api/analyzer/analyzer_manager.h"
#include "api/analyzer/json_path/json_path.h"
#include "api/script/qo_js_engine.h"
#include "operations.h"

namespace qoru::probe {
namespace {

template <auto kGet>
QCoro::Task<Json> evaluate(Json request) {
    const SiteRule rule = ruleArgument(request);
    QoJsEngine engine(rule);
    AnalyzerManager manager(textArgument(request, "content"), engine, rule);
    // The task uses the manager and engine, which are locals of this coroutine, so it must be
    // awaited before they go.
    auto task = (manager.*kGet)(jsonStrict<QString>(request, "expression"), u"probe"_s);
    co_return Json(co_await task);
}

QCoro::Task<Json> jsonPath(Json request) {
    Json values = Json::array();
    for (const Json* value : JsonPath(textArgument(request, "path")).select(jsonMember(request, "document"))) {
        values.push_back(*value);
    }
    co_return values;
}

}  // namespace

void addAnalyzerOperations(Operations& operations) {
    operations[u"getString"_s] = evaluate<&AnalyzerManager::getString>;
    operations[u"getStringList"_s] = evaluate<&AnalyzerManager::getStringList>;
    operations[u"jsonPath"_s] = jsonPath;
}

}  // namespace qoru::probe
