#pragma once

#include "api/analyzer/parse_cache.h"
#include "api/analyzer/rule_value.h"

namespace qoru {

/// What stands between the items of a list that is wanted as one text.
inline constexpr QStringView kItemSeparator = u"  ";

/// One kind of rule step. `parse` takes the step's input and must come first; the other calls apply
/// a rule text to it, and throw when that text is malformed.
class Analyzer {
public:
    virtual ~Analyzer() = default;

    virtual void parse(const RuleValue& value, ParseCache& cache) = 0;

    virtual RuleValue getStringList(const QString& rule) = 0;
    virtual RuleValue getString(const QString& rule) { return getStringList(rule); }
    virtual RuleValue getElements(const QString& rule) { return getStringList(rule); }

    /// The items of getString as one text: trimmed, without the absent and the empty ones, and joined by
    /// kItemSeparator.
    virtual QString getText(const QString& rule);
};

}  // namespace qoru
