#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "api/analyzer/html/html_tree.h"

namespace qoru {

/// An XPath 1.0 expression whose last step may also be string(), name(), qualified(), local-name(),
/// namespace() or prefix(). It runs from the root element of a tree that nothing was removed from.
class XPathQuery {
public:
    /// Throws FormatError for a malformed expression, or one that ends in any other function.
    explicit XPathQuery(const QString& expression);

    /// In document order. Throws TypeError when the expression selects anything else.
    std::vector<pugi::xml_node> elements(const HtmlTree& tree) const;

    /// What the last step reads from each element that the steps before it select: an attribute, the
    /// name, or for text() and string() all text below it. A last step that selects elements reads nothing.
    std::vector<std::optional<QString>> texts(const HtmlTree& tree) const;

private:
    enum class Reading { selection, attribute, text, name, nothing };

    /// One path of a union.
    struct Branch {
        pugi::xpath_query query;
        Reading reading = Reading::selection;
        QByteArray attribute;
    };

    struct Hit {
        pugi::xpath_node node;
        const Branch* branch;
    };

    static Branch compileBranch(const QString& path);
    static std::optional<QString> read(const HtmlTree& tree, const Hit& hit);
    std::vector<Hit> hits(const HtmlTree& tree) const;

    std::vector<Branch> branches_;
};

}  // namespace qoru
