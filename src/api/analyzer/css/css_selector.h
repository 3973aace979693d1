#pragma once

#include "api/analyzer/css/css_syntax.h"

namespace qoru {

/// A list of Level 3 selectors, which may also use :has(), :is() and :contains().
class CssSelector {
public:
    /// Throws FormatError.
    explicit CssSelector(const QString& selector) : selectors_(css::parse(selector)) {}

    /// The matching elements below `root`, in document order. Combinators also see what is around it.
    /// The time is linear in the number of siblings, whatever the selector.
    std::vector<pugi::xml_node> select(const HtmlTree& tree, pugi::xml_node root) const;

private:
    css::SelectorList selectors_;
};

}  // namespace qoru
