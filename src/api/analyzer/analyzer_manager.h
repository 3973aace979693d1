#pragma once

#include <QCoro/QCoroTask>

#include <optional>

#include "api/analyzer/parse_cache.h"
#include "api/analyzer/rule_value.h"
#include "api/analyzer/script_evaluator.h"
#include "model/site_rule.h"

namespace qoru {

struct RuleExpression;
struct SingleRule;
enum class Wanted;

/// Applies rule expressions to one content: a fetched body, or one element of a list rule's result.
///
/// It is cheap to make, and parses its content once for all rules. A task is finished on return unless
/// it has a script step or a large text to work through, which goes to the thread pool. Await each call
/// before the next; the manager and the engine must outlive it. An absent or blank rule finds nothing.
class AnalyzerManager {
public:
    AnalyzerManager(RuleValue content, ScriptEvaluator& jsEngine, const SiteRule& siteRule);

    /// Never throws: a failure goes to the debug log under `label` and gives the text reached so far.
    QCoro::Task<QString> getString(std::optional<QString> rule, QString label);

    /// getString's text without a task, for a list's field rules: it can be had at once when the rule is one
    /// step that is no script, on a content that is not large. Nullopt for any other rule.
    std::optional<QString> stringAtOnce(const std::optional<QString>& rule, const QString& label);

    /// Never throws: a failure goes to the debug log under `label` and gives an empty list.
    QCoro::Task<QStringList> getStringList(std::optional<QString> rule, QString label);

    /// The contents for the managers of a list's entries. Throws what a step throws; `label` names a script
    /// step in the message of a script that met its limits.
    QCoro::Task<RuleValue::List> getElements(std::optional<QString> rule, QString label = {});

private:
    QCoro::Task<QString> fillTemplate(std::shared_ptr<const RuleExpression> expression, QString label);
    QCoro::Task<QStringList> fillListTemplate(std::shared_ptr<const RuleExpression> expression, QString label);
    QCoro::Task<RuleValue> run(const SingleRule* step, RuleValue input, Wanted wanted, QString label);

    RuleValue content_;
    ScriptEvaluator* jsEngine_;
    QString host_;
    ParseCache cache_;
};

}  // namespace qoru
