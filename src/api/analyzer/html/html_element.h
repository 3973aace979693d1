#pragma once

#include <QString>

#include <pugixml.hpp>

#include <memory>

namespace qoru {

class HtmlTree;

/// An element of a parsed page. It keeps its page alive.
struct HtmlElement {
    /// CSS rules work on a CSS step's element in place, and on a new parse of an XPath step's.
    enum class Origin { css, xpath };

    std::shared_ptr<HtmlTree> tree;
    pugi::xml_node node;
    Origin origin = Origin::css;

    QString outerHtml() const;
};

}  // namespace qoru
