/*
 * Runs a parsed query against a JSON value and returns pointers into that value, copying nothing.
 * Each segment turns the current list of nodes into the next one. A filter calls run() again for
 * each child it tests, so queries nest, and they share a single count of visits that stops runaway
 * work.
 */
#include "api/analyzer/json_path/json_path.h"

#include <algorithm>

#include "utils/regexp.h"

namespace qoru {
namespace {

using namespace json_path;
using Kind = Expression::Kind;
using Nodes = std::vector<const Json*>;

/// Chained ".." segments and nested filters multiply the work; this is a few seconds of it at most.
constexpr qint64 kMaxVisits = 20'000'000;

// Gives null for a value that is not an object as well, since find() then returns end().
const Json* findMember(const Json& object, const std::string& key) {
    const auto member = object.find(key);
    return member == object.end() ? nullptr : &*member;
}

/// Unlike ==, it ignores the order of keys. A null pointer is the absence of a value.
bool equal(const Json* a, const Json* b) {
    // Two absent values are equal, so @.a == @.b holds where neither member exists.
    if (!a || !b) return a == b;
    // Numbers of different storage types take this path, so 1 equals 1.0.
    if (!a->is_structured() || a->type() != b->type()) return *a == *b;
    if (a->size() != b->size()) return false;
    size_t index = 0;
    for (auto item = a->begin(); item != a->end(); ++item) {
        // With equal sizes it is enough to look up the keys of `a`; one that `b` lacks gives null
        // and so inequality.
        if (!equal(&*item, a->is_object() ? findMember(*b, item.key()) : &(*b)[index++])) return false;
    }
    return true;
}

// Only two numbers or two strings have an order. Any other pair, or an absent value, is never
// less.
bool less(const Json* a, const Json* b) {
    return a && b && ((a->is_number() && b->is_number()) || (a->is_string() && b->is_string())) && *a < *b;
}

/// An I-Regexp (RFC 9485) in the ECMAScript dialect.
QString ecmaScriptPattern(const QString& pattern) {
    QString result;
    bool escaped = false;
    bool inClass = false;
    for (const QChar c : pattern) {
        if (escaped) {
            // The backslash is already written, so \- becomes \x2d. Unicode mode rejects \-
            // outside a class.
            result += c == u'-' ? u"x2d"_s : QString(c);
        } else {
            inClass = c == u'[' || (inClass && c != u']');
            // The dot of ECMAScript also excludes U+2028 and U+2029, hence the explicit class.
            // Inside brackets a dot is a plain character.
            result += c == u'.' && !inClass ? uR"([^\n\r])"_s : QString(c);
        }
        // In \\. the second backslash is itself escaped, so the dot after it counts as unescaped.
        escaped = !escaped && c == u'\\';
    }
    return result;
}

bool matchesPattern(const Json* text, const Json* pattern, bool whole) {
    if (!text || !pattern || !text->is_string() || !pattern->is_string()) return false;
    const QString source = ecmaScriptPattern(pattern->get<QString>());
    try {
        // The group keeps the anchors around the whole pattern: a|b becomes ^(?:a|b)$, not ^a|b$.
        return RegExp(whole ? u"^(?:%1)$"_s.arg(source) : source, {.unicode = true}).hasMatch(text->get<QString>());
    } catch (const FormatError&) {
        // A pattern that does not compile matches nothing instead of ending the query.
        return false;
    }
}

Json lengthOf(const Json& value) {
    // Counts code points, so a character outside the basic plane is 1 although UTF-16 needs two
    // units. For arrays and objects it is the number of children.
    return value.is_string() ? qint64(value.get<QString>().toUcs4().size()) : qint64(value.size());
}

class Evaluator {
public:
    explicit Evaluator(const Json& root) : root_(root) {}

    Nodes run(const Query& query, const Json& current) {
        Nodes nodes{query.relative ? &current : &root_};
        for (const Segment& segment : query.segments) {
            Nodes selected;
            for (const Json* node : nodes) apply(segment, *node, selected);
            nodes = std::move(selected);
        }
        return nodes;
    }

private:
    void apply(const Segment& segment, const Json& node, Nodes& out) {
        // Scalars are counted too, since ".." visits them as well.
        spend(1);
        if (!node.is_structured()) return;
        for (const Selector& selector : segment.selectors) {
            const size_t before = out.size();
            std::visit([&](const auto& kind) { select(kind, node, out); }, selector);
            spend(qint64(out.size() - before));
        }
        if (!segment.descendant) return;
        // Comes after the selectors, so matches in a node precede those further down.
        for (const Json& child : node) apply(segment, child, out);
    }

    static void select(const Name& name, const Json& node, Nodes& out) {
        if (const Json* member = findMember(node, name.key)) out.push_back(member);
    }

    static void select(Wildcard, const Json& node, Nodes& out) {
        for (const Json& child : node) out.push_back(&child);
    }

    static void select(Index selector, const Json& node, Nodes& out) {
        // In an array of three, -1 becomes 2, while -4 becomes -1 and selects nothing.
        const qint64 index = selector.index < 0 ? selector.index + std::ssize(node) : selector.index;
        if (node.is_array() && index >= 0 && index < std::ssize(node)) out.push_back(&node[index]);
    }

    static void select(const Slice& slice, const Json& node, Nodes& out) {
        if (!node.is_array() || slice.step == 0) return;
        const qint64 size = std::ssize(node);
        const bool forward = slice.step > 0;
        // Going backward, the range shifts down by one, so that the exclusive end can lie before
        // element 0. For [::-1] on three elements the bounds are -1 and 2, and i runs 2, 1, 0.
        const qint64 lowest = forward ? 0 : -1;
        const qint64 highest = lowest + size;
        const auto bound = [&](std::optional<qint64> index, qint64 otherwise) {
            // [1:-1] on four elements ends at 3 and selects 1 and 2. Bounds beyond the array are
            // clamped, not refused.
            return index ? std::clamp(*index < 0 ? *index + size : *index, lowest, highest) : otherwise;
        };
        const qint64 end = bound(slice.end, forward ? highest : lowest);
        for (qint64 i = bound(slice.start, forward ? lowest : highest); forward ? i < end : i > end; i += slice.step) {
            out.push_back(&node[i]);
        }
    }

    void select(const Filter& filter, const Json& node, Nodes& out) {
        for (const Json& child : node) {
            // Children that fail the condition cost a visit too.
            spend(1);
            if (holds(filter.condition, child)) out.push_back(&child);
        }
    }

    bool holds(const Expression& condition, const Json& current) {
        const auto& operands = condition.operands;
        const auto operandHolds = [&](const Expression& operand) { return holds(operand, current); };
        switch (condition.kind) {
        // A bare query tests existence: @.a holds even where the member is false or null.
        case Kind::query: return !run(condition.query, current).empty();
        case Kind::anyOf: return std::ranges::any_of(operands, operandHolds);
        case Kind::allOf: return std::ranges::all_of(operands, operandHolds);
        case Kind::negation: return !operandHolds(operands[0]);
        default: break;
        }
        // Each side has its own slot, because a computed value must live until the comparison is
        // done.
        Json computed[2];
        const Json* a = valueOf(operands[0], current, computed[0]);
        const Json* b = valueOf(operands[1], current, computed[1]);
        switch (condition.kind) {
        case Kind::equal: return equal(a, b);
        case Kind::less: return less(a, b);
        case Kind::lessOrEqual: return less(a, b) || equal(a, b);
        default: return matchesPattern(a, b, condition.kind == Kind::match);
        }
    }

    /// Null for no value. A value that has to be worked out is put in `computed`.
    const Json* valueOf(const Expression& expression, const Json& current, Json& computed) {
        switch (expression.kind) {
        case Kind::query: {
            const Nodes nodes = run(expression.query, current);
            // No node and several nodes both mean that there is no value.
            return nodes.size() == 1 ? nodes.front() : nullptr;
        }
        case Kind::value: return valueOf(expression.operands[0], current, computed);
        case Kind::count: return &(computed = std::ssize(run(expression.operands[0].query, current)));
        case Kind::length: {
            const Json* value = valueOf(expression.operands[0], current, computed);
            // `value` may already point to `computed`; that works because lengthOf() finishes
            // before its result is assigned.
            return value && (value->is_string() || value->is_structured()) ? &(computed = lengthOf(*value)) : nullptr;
        }
        default: return &expression.literal;
        }
    }

    void spend(qint64 visits) {
        visits_ += visits;
        if (visits_ > kMaxVisits) throw Error(u"JSONPath匹配过多"_s);
    }

    const Json& root_;
    qint64 visits_ = 0;
};

}  // namespace

std::vector<const Json*> JsonPath::select(const Json& document) const {
    return Evaluator(document).run(query_, document);
}

}  // namespace qoru
