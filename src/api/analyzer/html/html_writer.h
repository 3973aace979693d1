#pragma once

#include "api/analyzer/html/html_tree.h"

namespace qoru {

/// An element as HTML5 writes it: void elements have no end tag, and scripts and styles no escapes.
QString outerHtml(const HtmlTree& tree, pugi::xml_node element);

/// The same of its children only.
QString innerHtml(const HtmlTree& tree, pugi::xml_node element);

}  // namespace qoru
