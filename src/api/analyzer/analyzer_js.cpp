/*
 * Runs a script step by writing the input into the script as JSON, so parse must come before
 * evaluate.
 */
#include "api/analyzer/analyzer_js.h"

namespace qoru {
namespace {

QCoro::Task<RuleValue> valueOf(QCoro::Task<Json> script) {
    co_return RuleValue::fromJson(co_await std::move(script));
}

}  // namespace

void AnalyzerJS::parse(const RuleValue& value) {
    RuleValue seen = value;
    if (value.isList() && value.size() == 1) {
        seen = value.items().front();
        if (!seen.isList() && !seen.isMap()) seen = seen.textForm();
    }
    json_ = jsonEncode(*seen.toJson());
}

// With the text "a" parsed, the code "result.trim()" runs as: result = "a"; result.trim();
QCoro::Task<RuleValue> AnalyzerJS::evaluate(const QString& code, const QString& label) const {
    return valueOf(engine_.evaluate(u"result = "_s + json_ + u"; "_s + code + u';', true, label));
}

}  // namespace qoru
