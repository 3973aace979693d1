#pragma once

#include "model/site_rule.h"
#include "utils/json.h"
#include "widget/navigator.h"

namespace qoru {

/// The five operations of a rule. The debugger's route takes the index as its "type".
enum class RuleOperation { search, discover, detail, chapter, content };

/// `params` is the operation's first input; see DebugSiteRuleModel.
inline void openDebugger(Navigator& navigator, const SiteRule& rule, RuleOperation operation,
                         const Json& params = Json::object()) {
    navigator.open(u"/manageSite/editSite/debug"_s,
                   RouteArguments("siteRule", rule).with("type", int(operation)).with("params", params));
}

}  // namespace qoru
