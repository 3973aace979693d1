#pragma once

#include "api/analyzer/rule_value.h"
#include "api/analyzer/script_evaluator.h"

namespace qoru {

/// Script steps: the only ones that wait, and whose rule text is never split.
class AnalyzerJS {
public:
    explicit AnalyzerJS(ScriptEvaluator& engine) : engine_(engine) {}

    /// The script sees elements as their outer HTML, and a list of one item as that item.
    void parse(const RuleValue& value);

    /// What `code` returns when the global `result` holds the parsed value. `label` names the step in messages.
    QCoro::Task<RuleValue> evaluate(const QString& code, const QString& label) const;

private:
    ScriptEvaluator& engine_;
    QString json_;
};

}  // namespace qoru
