#pragma once

#include <QCoro/QCoroTask>

#include <optional>
#include <stop_token>

#include "api/analyzer/parse_cache.h"
#include "api/analyzer/rule_value.h"
#include "api/analyzer/script_evaluator.h"
#include "api/analyzer/step_evaluation.h"
#include "model/site_rule.h"

namespace qoru {

struct RuleExpression;

/// Applies rule expressions to one content: a fetched body, or one element of a list rule's result.
///
/// It is cheap to make, and parses its content once for all rules. A task is finished on return unless
/// it has a script step, a large text to work through or a pattern that takes more than a few
/// milliseconds, which go to the thread pool: no rule holds the UI thread for long. Await each call
/// before the next; the manager and the engine must outlive it. An absent or blank rule finds nothing.
///
/// A step that meets a bound (LimitError: a page too large to parse, a pattern that backtracks without
/// end, a script's limits) fails every call with RuleLimitError, which names the rule and `label`.
/// Once `cancel` is stopped, a step in the pool ends soon with CancelledError.
class AnalyzerManager {
public:
    AnalyzerManager(RuleValue content, ScriptEvaluator& jsEngine, const SiteRule& siteRule,
                    std::stop_token cancel = {});

    /// Throws only as above: any other failure goes to the debug log under `label` and gives the text
    /// reached so far.
    QCoro::Task<QString> getString(std::optional<QString> rule, QString label);

    /// getString's text without a task, for a list's field rules: it can be had at once when the rule is one
    /// step that is no script, on a content that is not large, and ends within its slice of time. Nullopt
    /// for any other rule.
    std::optional<QString> stringAtOnce(const std::optional<QString>& rule, const QString& label);

    /// Throws only as above: any other failure goes to the debug log under `label` and gives an empty list.
    QCoro::Task<QStringList> getStringList(std::optional<QString> rule, QString label);

    /// The contents for the managers of a list's entries. Throws what a step throws; `label` names the step
    /// in the message of a bound that was met.
    QCoro::Task<RuleValue::List> getElements(std::optional<QString> rule, QString label = {});

private:
    QCoro::Task<QString> fillTemplate(std::shared_ptr<const RuleExpression> expression, QString label);
    QCoro::Task<QStringList> fillListTemplate(std::shared_ptr<const RuleExpression> expression, QString label);
    /// `atOnce` false: the step has already been tried at once, and spent its slice.
    QCoro::Task<RuleValue> run(const SingleRule* step, RuleValue input, Wanted wanted, QString label,
                               bool atOnce = true);
    std::optional<RuleValue> evaluateAtOnce(const SingleRule& step, const RuleValue& input, Wanted wanted);

    /// Rethrows a bound that was met, named; logs any other failure.
    void handleFailure(const std::exception_ptr& failure, const QString& label, const QString& rule) const;

    RuleValue content_;
    ScriptEvaluator* jsEngine_;
    ServerSite site_;
    QString owner_;  ///< Names the rule at the start of messages.
    std::stop_token cancel_;
    ParseCache cache_;
};

}  // namespace qoru
