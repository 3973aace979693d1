/*
 * Finds the elements that a parsed selector fits by testing each element below the root as a
 * candidate. A chain is followed link by link: land() tests one element and passes on to the
 * remaining links, while walk() and searchBelow() try further elements until one succeeds. :is,
 * :not and :has start again with chains of their own. One matcher serves the whole selection, and
 * its outcomes are keyed by the addresses of links and text tests, so selector and tree must not
 * change meanwhile.
 */
#include "api/analyzer/css/css_selector.h"

#include <QByteArray>

#include <algorithm>
#include <span>

namespace qoru {
namespace {

using namespace css;
using Node = pugi::xml_node;
using Operator = AttributeTest::Operator;

/// A walk of at most this many steps is cheaper to repeat than to remember.
constexpr int kShortWalk = 8;

bool containsWord(std::string_view words, std::string_view word) {
    // An empty word matches nothing, though it would otherwise equal the gap between two spaces.
    while (!words.empty() && !word.empty()) {
        const size_t length = std::min(words.find_first_of(" \t\n\f\r"), words.size());
        if (words.substr(0, length) == word) return true;
        words.remove_prefix(std::min(length + 1, words.size()));
    }
    return false;
}

bool compare(std::string_view value, Operator op, std::string_view wanted) {
    switch (op) {
    case Operator::exists: return true;
    case Operator::equals: return value == wanted;
    case Operator::word: return containsWord(value, wanted);
    // The character after the prefix is read only if the value is longer, because an equal one has
    // already passed: "en" fits "en-GB" but not "english".
    case Operator::dashPrefix: return value.starts_with(wanted) && (value == wanted || value[wanted.size()] == '-');
    // An empty prefix, suffix or part would fit any value, so it is made to fit none.
    case Operator::prefix: return !wanted.empty() && value.starts_with(wanted);
    case Operator::suffix: return !wanted.empty() && value.ends_with(wanted);
    case Operator::substring: return !wanted.empty() && value.find(wanted) != std::string_view::npos;
    }
    Q_UNREACHABLE();
}

bool compareIgnoringCase(const char* value, Operator op, const std::string& wanted) {
    return compare(QByteArray(value).toLower().constData(), op, QByteArray(wanted.c_str()).toLower().constData());
}

/// Matches elements of one tree. It remembers what its longer searches found, so that no sibling or
/// ancestor is tried again and again for the same link.
class Matcher {
public:
    explicit Matcher(const HtmlTree& tree) : tree_(tree) {}

    bool matchesAny(const SelectorList& selectors, Node element) {
        return std::ranges::any_of(selectors, [&](const Chain& chain) { return follow(chain, element); });
    }

private:
    using Links = std::span<const Link>;
    using Step = Node (HtmlTree::*)(Node) const;
    using Outcomes = std::unordered_map<Node, bool, NodeHash>;

    /// Whether the links lead somewhere from `from`.
    bool follow(Links links, Node from) {
        if (links.empty()) return true;
        switch (links.front().relation) {
        case Relation::self: return land(links, from);
        case Relation::parent: return land(links, tree_.parentElement(from));
        case Relation::previous: return land(links, tree_.previousElement(from));
        case Relation::next: return land(links, tree_.nextElement(from));
        case Relation::ancestor: return walk(links, from, &HtmlTree::parentElement);
        case Relation::anyPrevious: return walk(links, from, &HtmlTree::previousElement);
        case Relation::anyNext: return walk(links, from, &HtmlTree::nextElement);
        case Relation::child:
        case Relation::descendant: return searchBelow(links, from);
        }
        Q_UNREACHABLE();
    }

    /// Whether `node` fits the first link and the others lead on from it.
    bool land(Links links, Node node) {
        if (!isElement(node)) return false;
        for (const Test& test : links.front().tests) {
            if (!std::visit([&](const auto& kind) { return passes(kind, node); }, test)) return false;
        }
        return follow(links.subspan(1), node);
    }

    bool walk(Links links, Node from, Step step) {
        std::optional<bool> found = recall(links, from);
        int steps = 0;
        for (Node node = from; !found; ++steps) {
            node = (tree_.*step)(node);
            // Three ways out: the nodes run out, an element fits, or an earlier walk for this link
            // left its answer at the node.
            found = !node ? false : land(links, node) ? true : recall(links, node);
        }
        // The nodes passed share the outcome, since a walk from any of them ends at the same
        // place. Ten steps record the start and the nine nodes after it, but not the last, which
        // may be null.
        if (steps > kShortWalk) {
            Outcomes& outcomes = outcomes_[links.data()];
            for (Node node = from; steps-- > 0; node = (tree_.*step)(node)) outcomes[node] = *found;
        }
        return *found;
    }

    bool searchBelow(Links links, Node from) {
        if (const auto known = recall(links, from)) return *known;
        const bool deep = links.front().relation == Relation::descendant;
        Node node = tree_.firstChild(from);
        while (node && !land(links, node)) node = deep ? tree_.nextBelow(from, node) : tree_.nextSibling(node);
        // Recorded whether found or not, so repeated searches from one element for this link cost
        // one.
        return outcomes_[links.data()][from] = !node.empty();
    }

    std::optional<bool> recall(Links links, Node from) const {
        const auto outcomes = outcomes_.find(links.data());
        if (outcomes == outcomes_.end()) return std::nullopt;
        const auto outcome = outcomes->second.find(from);
        return outcome == outcomes->second.end() ? std::nullopt : std::optional(outcome->second);
    }

    static bool passes(const TypeTest& test, Node element) { return qstricmp(element.name(), test.name.c_str()) == 0; }

    static bool passes(const AttributeTest& test, Node element) {
        for (auto attribute = element.first_attribute(); attribute; attribute = attribute.next_attribute()) {
            if (qstricmp(attribute.name(), test.name.c_str()) != 0) continue;
            // The first attribute of that name decides, even if its value fails.
            return test.ignoreCase ? compareIgnoringCase(attribute.value(), test.op, test.value)
                                   : compare(attribute.value(), test.op, test.value);
        }
        return false;
    }

    bool passes(const PositionTest& test, Node element) const {
        // For "-n+3" (step -1, offset 3) position 2 gives distance -1 and quotient 1, which fits;
        // position 4 gives 1 and -1, which does not.
        const qint64 distance = tree_.position(element, test.counting) - test.offset;
        return test.step == 0 ? distance == 0 : distance % test.step == 0 && distance / test.step >= 0;
    }

    bool passes(const TextTest& test, Node element) {
        // Looks up and reserves the entry in one step, so an element's text is gathered once for
        // each test.
        const auto [outcome, isNew] = outcomes_[&test].try_emplace(element);
        if (isNew) outcome->second = tree_.text(element).contains(test.part);
        return outcome->second;
    }

    bool passes(const LanguageTest& test, Node element) const {
        while (element && !element.attribute("lang")) element = tree_.parentElement(element);
        // Only the nearest `lang` counts, the element's own first; with none up to the top nothing
        // fits.
        return element && compareIgnoringCase(element.attribute("lang").value(), Operator::dashPrefix, test.language);
    }

    bool passes(StateTest test, Node element) const {
        if (test != StateTest::empty) return test == StateTest::root && element == tree_.root();
        // Comments are passed over; a child of another kind makes the element non-empty.
        Node child = tree_.firstChild(element);
        while (child.type() == pugi::node_comment) child = tree_.nextSibling(child);
        return !child;
    }

    // The chains of :is and :not start at the element itself, those of :has with a step away from
    // it, so one call serves all three.
    bool passes(const ListTest& test, Node element) { return matchesAny(test.selectors, element) != test.negated; }

    const HtmlTree& tree_;
    std::unordered_map<const void*, Outcomes> outcomes_;  ///< By link or text test.
};

}  // namespace

std::vector<pugi::xml_node> CssSelector::select(const HtmlTree& tree, pugi::xml_node root) const {
    Matcher matcher(tree);
    std::vector<Node> found;
    for (Node node = tree.firstChild(root); node; node = tree.nextBelow(root, node)) {
        // matchesAny() stops at the first chain that fits, so an element that fits several parts
        // of a list is found once.
        if (isElement(node) && matcher.matchesAny(selectors_, node)) found.push_back(node);
    }
    return found;
}

}  // namespace qoru
