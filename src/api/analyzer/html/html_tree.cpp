/*
 * Walks a shared parsed page while hiding the nodes listed in removed_. Steps down and forward
 * pass through shown(), so text, copies and positions leave hidden nodes out without testing for
 * them. Sibling positions are tabulated per parent in placesByParent_, which const calls fill and
 * removeScripts drops for a parent when it hides one of its children.
 */
#include "api/analyzer/html/html_tree.h"

#include <QVarLengthArray>

namespace qoru {
namespace {

/// Counting this many siblings is cheaper than looking a position up.
constexpr int kFewSiblings = 16;

}  // namespace

HtmlTree::Node HtmlTree::shown(Node node) const {
    while (isRemoved(node)) node = node.next_sibling();
    return node;
}

// The root element has the document node as its parent, which is no element, so the root gets null
// here.
HtmlTree::Node HtmlTree::parentElement(Node node) const {
    return !isRemoved(node) && isElement(node.parent()) ? node.parent() : Node();
}

HtmlTree::Node HtmlTree::previousElement(Node node) const {
    do node = node.previous_sibling();
    while (node && (!isElement(node) || isRemoved(node)));
    return node;
}

HtmlTree::Node HtmlTree::nextElement(Node node) const {
    do node = nextSibling(node);
    while (node && !isElement(node));
    return node;
}

HtmlTree::Node HtmlTree::nextBelow(Node top, Node node) const {
    if (const Node child = firstChild(node)) return child;
    // Climbs until an ancestor has a next sibling. Reaching `top` ends the walk, so it never
    // leaves that subtree.
    for (; node != top; node = node.parent()) {
        if (const Node sibling = nextSibling(node)) return sibling;
    }
    return {};
}

int HtmlTree::position(Node element, Counting counting) const {
    // A hidden element is missing from the table, where at() would throw.
    if (isRemoved(element)) return 1;
    int position = 1;
    Node sibling = element;
    // With three siblings before it, an element gets 4 here: the fourth step finds none. Only
    // longer lists pay for a table of the whole parent.
    for (int step = 0; step < kFewSiblings; ++step) {
        sibling = counting.fromEnd ? nextElement(sibling) : previousElement(sibling);
        if (!sibling) return position;
        if (!counting.ofType || hasName(sibling, element.name())) ++position;
    }

    Places& places = placesByParent_[element.parent()];
    if (places.empty()) places = placesBelow(element.parent());
    const Place& place = places.at(element);
    if (counting.ofType) return counting.fromEnd ? place.ofTypeFromEnd : place.ofTypeFromStart;
    return counting.fromEnd ? place.fromEnd : place.fromStart;
}

HtmlTree::Places HtmlTree::placesBelow(Node parent) const {
    Places places;
    int count = 0;
    std::unordered_map<std::string_view, int> countOfType;
    for (Node child = firstChild(parent); child; child = nextSibling(child)) {
        if (isElement(child)) places[child] = {.fromStart = ++count, .ofTypeFromStart = ++countOfType[child.name()]};
    }
    for (auto& [child, place] : places) {
        // The second of five children is 5 + 1 - 2 = 4th from the end.
        place.fromEnd = count + 1 - place.fromStart;
        place.ofTypeFromEnd = countOfType[child.name()] + 1 - place.ofTypeFromStart;
    }
    return places;
}

QString HtmlTree::text(Node node) const {
    if (!isElement(node)) return QString::fromUtf8(node.value());
    QVarLengthArray<char> utf8;
    for (Node below = firstChild(node); below; below = nextBelow(node, below)) {
        // Comments are not text, so they are left out. The bytes are joined first and decoded
        // once.
        if (below.type() == pugi::node_pcdata) utf8.append(below.value(), qsizetype(qstrlen(below.value())));
    }
    return QString::fromUtf8(utf8.data(), utf8.size());
}

void HtmlTree::removeScripts(Node element) {
    // The walk can go on from a node it has just hidden, because the links between the page's
    // nodes stay as they were.
    for (Node below = firstChild(element); below; below = nextBelow(element, below)) {
        if (!hasName(below, "script") && !hasName(below, "style")) continue;
        removed_.insert(below);
        // A table made earlier still counts the hidden element.
        placesByParent_.erase(below.parent());
    }
}

std::shared_ptr<HtmlTree> HtmlTree::copyOf(Node element) const {
    auto page = std::make_shared<pugi::xml_document>();
    copyInto(*page, element);
    return std::make_shared<HtmlTree>(std::move(page));
}

// Elements are rebuilt child by child, because append_copy would bring their hidden descendants
// along.
void HtmlTree::copyInto(Node parent, Node node) const {
    if (!isElement(node)) {
        parent.append_copy(node);
        return;
    }
    Node copy = parent.append_child(node.name());
    for (const pugi::xml_attribute attribute : node.attributes()) copy.append_copy(attribute);
    for (Node child = firstChild(node); child; child = nextSibling(child)) copyInto(copy, child);
}

}  // namespace qoru
