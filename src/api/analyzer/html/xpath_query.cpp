/*
 * Splits an expression into the paths of its union and gives each a compiled query plus a way to
 * read its hits. Last steps that XPath 1.0 cannot express, such as string(), are cut off: the
 * query then selects their owner elements and read() does the rest. hits() evaluates the paths and
 * merges them in document order; elements() and texts() both build on it.
 */
#include "api/analyzer/html/xpath_query.h"

#include <algorithm>

#include "utils/error.h"
#include "utils/regexp.h"
#include "utils/text.h"

namespace qoru {
namespace {

/// The pieces between the separators that stand outside quotes and brackets.
QStringList splitAtTopLevel(const QString& expression, QChar separator) {
    // Splitting //a[b|c]|//d at "|" gives //a[b|c] and //d. Brackets within quotes do not change
    // the depth, and an empty expression still yields one empty piece.
    QStringList pieces{QString()};
    int depth = 0;
    QChar quote;
    for (const QChar c : expression) {
        if (!quote.isNull()) {
            if (c == quote) quote = {};
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'[' || c == u'(') {
            ++depth;
        } else if (c == u']' || c == u')') {
            --depth;
        } else if (c == separator && depth == 0) {
            pieces.append(QString());
            continue;
        }
        pieces.last() += c;
    }
    return pieces;
}

pugi::xpath_query compile(const QString& expression) {
    try {
        return pugi::xpath_query(expression.toUtf8().constData());
    } catch (const pugi::xpath_exception& error) {
        throw FormatError(u"XPath格式错误(%1): %2"_s.arg(QLatin1StringView(error.what()), expression));
    }
}

[[noreturn]] void throwNoElement() {
    throw TypeError(u"XPath选中的节点不是元素"_s);
}

}  // namespace

XPathQuery::XPathQuery(const QString& expression) {
    for (const QString& path : splitAtTopLevel(expression, u'|')) branches_.push_back(compileBranch(trim(path)));
}

XPathQuery::Branch XPathQuery::compileBranch(const QString& path) {
    const QString lastStep = splitAtTopLevel(path, u'/').last();
    // The slash stays: //a/@href splits into "//a/" and "@href", and the owners are then
    // //a/self::*.
    const QString before = path.chopped(lastStep.size());
    const auto owners = [&] { return compile(before + u"self::*"_s); };

    // Reading the attribute from its owner lets texts() report elements that lack it. Forms such
    // as @* or @id[...] do not match and are compiled whole.
    if (const auto attribute = RegExp(uR"(^\s*@([^\s\[*=!<>]+)$)"_s).firstMatch(lastStep)) {
        return {owners(), Reading::attribute, attribute->group(1)->toUtf8()};
    }
    const auto call = RegExp(uR"(^\s*([\w-]+)\s*\((.*)\)$)"_s, {.dotAll = true}).firstMatch(lastStep);
    if (!call) return {compile(path)};

    const QString function = *call->group(1);
    // After "//" the text nodes are meant: reading every element whole would repeat nested text.
    if (function == u"node" || function == u"comment" || (function == u"text" && before.endsWith(u"//"))) {
        return {compile(path)};
    }
    constexpr std::pair<QStringView, Reading> kFunctions[] = {
        {u"text", Reading::text},      {u"string", Reading::text},     {u"name", Reading::name},
        {u"qualified", Reading::name}, {u"local-name", Reading::name}, {u"namespace", Reading::nothing},
        {u"prefix", Reading::nothing},
    };
    for (const auto& [name, reading] : kFunctions) {
        if (function != name) continue;
        // With an argument, as in string(//a), the function is plain XPath and is compiled whole.
        return trim(*call->group(2)).isEmpty() ? Branch{owners(), reading} : Branch{compile(path)};
    }
    // Calls such as count(//a) or position() end up here.
    throw FormatError(u"Unsupported function: "_s + function);
}

// Hits point into branches_, so they must not outlive this query.
std::vector<XPathQuery::Hit> XPathQuery::hits(const HtmlTree& tree) const {
    std::vector<Hit> hits;
    // Several paths always go through the merge below, as each result is ordered only in itself.
    bool sorted = branches_.size() == 1;
    for (const Branch& branch : branches_) {
        if (branch.query.return_type() != pugi::xpath_type_node_set) {
            // A path that yields a string, number or boolean has no node, so the root stands in
            // and read() evaluates it from there.
            hits.push_back({tree.root(), &branch});
            continue;
        }
        const pugi::xpath_node_set nodes = branch.query.evaluate_node_set(tree.root());
        sorted &= nodes.type() == pugi::xpath_node_set::type_sorted || nodes.size() < 2;
        for (const pugi::xpath_node& node : nodes) hits.push_back({node, &branch});
    }
    if (sorted) return hits;

    // The library orders two siblings by walking between them, which is quadratic on a long list.
    std::unordered_map<pugi::xml_node, std::vector<Hit>, NodeHash> hitsByNode;
    for (const Hit& hit : hits) {
        // An attribute is filed under the element that owns it, because the walk below meets only
        // nodes.
        auto& here = hitsByNode[hit.node.attribute() ? hit.node.parent() : hit.node.node()];
        // An element found by two paths that read the same thing counts once. With //a/@href |
        // //a/@title both hits stay, as their attributes differ.
        const auto repeats = [&](const Hit& other) {
            return other.node == hit.node && other.branch->reading == hit.branch->reading &&
                   other.branch->attribute == hit.branch->attribute;
        };
        if (std::ranges::none_of(here, repeats)) here.push_back(hit);
    }
    hits.clear();
    const pugi::xml_node document = tree.root().parent();
    // One pass over the tree puts the hits in order. It starts at the document node, which a path
    // may select too.
    for (pugi::xml_node node = document; node; node = tree.nextBelow(document, node)) {
        const auto here = hitsByNode.find(node);
        if (here != hitsByNode.end()) hits.insert(hits.end(), here->second.begin(), here->second.end());
    }
    return hits;
}

std::vector<pugi::xml_node> XPathQuery::elements(const HtmlTree& tree) const {
    std::vector<pugi::xml_node> elements;
    for (const auto& [node, branch] : hits(tree)) {
        // A path that reads an attribute or a name also has elements as its hits, so the node's
        // type alone would not reveal it.
        const bool selected =
            branch->reading == Reading::selection && branch->query.return_type() == pugi::xpath_type_node_set;
        if (!selected || !isElement(node.node())) throwNoElement();
        elements.push_back(node.node());
    }
    return elements;
}

std::vector<std::optional<QString>> XPathQuery::texts(const HtmlTree& tree) const {
    std::vector<std::optional<QString>> texts;
    for (const Hit& hit : hits(tree)) {
        auto text = read(tree, hit);
        // An element without the wanted attribute keeps an empty entry: two links of which the
        // second has no href give a value and a nullopt. Only selected nodes without a text of
        // their own are dropped.
        if (text || hit.branch->reading != Reading::selection) texts.push_back(std::move(text));
    }
    return texts;
}

std::optional<QString> XPathQuery::read(const HtmlTree& tree, const Hit& hit) {
    const auto valueOf = [](pugi::xml_attribute attribute) {
        return attribute ? std::optional(QString::fromUtf8(attribute.value())) : std::nullopt;
    };
    const pugi::xml_node node = hit.node.node();
    const Branch& branch = *hit.branch;
    switch (branch.reading) {
    case Reading::attribute: return valueOf(node.attribute(branch.attribute.constData()));
    case Reading::text: return tree.text(node);
    case Reading::name: return QString::fromUtf8(node.name());
    case Reading::nothing: return std::nullopt;
    case Reading::selection: break;
    }
    if (branch.query.return_type() != pugi::xpath_type_node_set) {
        return QString::fromStdString(branch.query.evaluate_string(node));
    }
    const bool holdsText = node.type() == pugi::node_pcdata || node.type() == pugi::node_comment;
    // What remains is an attribute that the path selected itself, as @* does, or a node such as an
    // element, whose null attribute gives nullopt.
    return holdsText ? tree.text(node) : valueOf(hit.node.attribute());
}

}  // namespace qoru
