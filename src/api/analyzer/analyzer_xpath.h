#pragma once

#include <optional>

#include "api/analyzer/analyzer.h"

namespace qoru {

/// XPath steps. A rule that ends in "node()" or "/html()" gives markup and one that ends in "/only()"
/// the elements' own text; for any other, see XPathQuery::texts.
class AnalyzerXPath : public Analyzer {
public:
    /// An item is absent where an element lacks what the rule reads.
    using Texts = std::vector<std::optional<QString>>;

    void parse(const RuleValue& value, ParseCache& cache) override;
    RuleValue getStringList(const QString& rule) override;
    RuleValue getElements(const QString& rule) override;
    Texts getR(const QString& rule) const;

    /// The texts that a rule picks from a page. Any thread may call it.
    static Texts select(const QString& html, const QString& rule);

private:
    HtmlElement root_;
};

}  // namespace qoru
