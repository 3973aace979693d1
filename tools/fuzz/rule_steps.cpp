/*
 * Parses the input as a rule and passes a fixed sample value through its steps, once for each kind
 * of result.
 */
#include "api/analyzer/step_evaluation.h"
#include "fuzz.h"

void qoru::fuzz(const QString& input) {
    const RuleExpression expression(input);
    ParseCache cache;
    for (const Wanted wanted : {Wanted::elements, Wanted::texts, Wanted::text}) {
        RuleValue value = uR"({"a": ["<p><a b=1>a</a><script>b</script><a>", {"b": 1}]})"_s;
        for (const SingleRule& step : expression.steps) {
            // Script and server steps are passed over, so the next step gets the value unchanged.
            if (step.analyzer == AnalyzerKind::script || step.analyzer == AnalyzerKind::server) continue;
            try {
                value = evaluateStep(step, value, wanted, cache, {});
            } catch (const Error&) {
                // An error ends this pass only; the other kinds of result are still tried.
                break;
            }
        }
    }
}
