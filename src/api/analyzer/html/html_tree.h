#pragma once

#include <QString>

#include <pugixml.hpp>

#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace qoru {

struct NodeHash {
    size_t operator()(pugi::xml_node node) const { return node.hash_value(); }
};

inline bool isElement(pugi::xml_node node) {
    return node.type() == pugi::node_element;
}

inline bool hasName(pugi::xml_node node, std::string_view name) {
    return node.name() == name;
}

/// One rule's view of a parsed page. The page is shared and never changes; what the rule removes is
/// only hidden here. So walk it through this class, not through the nodes. For one thread at a time.
class HtmlTree {
public:
    using Node = pugi::xml_node;

    /// Which of an element's siblings count towards its position.
    struct Counting {
        bool fromEnd = false;
        bool ofType = false;
    };

    explicit HtmlTree(std::shared_ptr<const pugi::xml_document> page) : page_(std::move(page)) {}

    Node root() const { return page_->document_element(); }

    /// Nodes of any kind; null when there is none.
    Node firstChild(Node node) const { return shown(node.first_child()); }
    Node nextSibling(Node node) const { return shown(node.next_sibling()); }

    /// Elements only; null when there is none.
    Node parentElement(Node node) const;
    Node previousElement(Node node) const;
    Node nextElement(Node node) const;

    /// The node after `node` in document order among those below `top`, from which a walk starts.
    Node nextBelow(Node top, Node node) const;

    /// Counted from 1, in constant time on average.
    int position(Node element, Counting counting) const;

    /// The text of all text nodes below an element, or a node's own.
    QString text(Node node) const;

    /// Removes the script and style elements below an element.
    void removeScripts(Node element);

    /// A page of its own whose root is a copy of the element.
    std::shared_ptr<HtmlTree> copyOf(Node element) const;

private:
    struct Place {
        int fromStart = 0;
        int fromEnd = 0;
        int ofTypeFromStart = 0;
        int ofTypeFromEnd = 0;
    };
    using Places = std::unordered_map<Node, Place, NodeHash>;

    bool isRemoved(Node node) const { return !removed_.empty() && removed_.contains(node); }
    Node shown(Node node) const;
    Places placesBelow(Node parent) const;
    void copyInto(Node parent, Node node) const;

    std::shared_ptr<const pugi::xml_document> page_;
    std::unordered_set<Node, NodeHash> removed_;
    mutable std::unordered_map<Node, Places, NodeHash> placesByParent_;
};

}  // namespace qoru
