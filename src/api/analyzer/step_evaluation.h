#pragma once

#include "api/analyzer/parse_cache.h"
#include "api/analyzer/rule_expression.h"

namespace qoru {

/// What a rule is evaluated for.
enum class Wanted { text, texts, elements };

/// What a local-server step needs of its rule.
struct ServerSite {
    QString host;    ///< Completes a path.
    QString ruleId;  ///< Whose share of the local server the text takes.
};

/// The value of a step that is no script: its analyzer's results for the parts between "&&" and "||",
/// with the replacement part applied as `wanted` calls for. For Wanted::text it is a text.
/// Any thread may evaluate any step; a local-server step, the one that needs `site`, only once the server
/// has started.
RuleValue evaluateStep(const SingleRule& step, const RuleValue& input, Wanted wanted, ParseCache& cache,
                       const ServerSite& site);

/// The value of a script step that returned `value`.
RuleValue scriptStepValue(RuleValue value, Wanted wanted);

/// The text forms of a value's items, trimmed, without the absent and the empty ones.
QStringList trimmedTexts(RuleValue value);

}  // namespace qoru
