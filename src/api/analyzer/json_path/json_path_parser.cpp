/*
 * Recursive descent from query text to the Query tree that the evaluator runs. Filters are parsed
 * in layers, from "||" over "&&" down to conditions and operands, and an operand may be a query
 * with segments and filters of its own. typed() checks an expression where it is used, so the
 * evaluator can rely on the shape of its operands. One Scanner holds the position for the methods,
 * and bad input ends in its fail().
 */
#include <algorithm>

#include "api/analyzer/json_path/json_path_syntax.h"
#include "api/analyzer/scanner.h"

namespace qoru::json_path {
namespace {

using Kind = Expression::Kind;

// 2^53 - 1, the end of the range in which a double holds each integer exactly.
constexpr qint64 kMaxExactInteger = (qint64(1) << 53) - 1;
constexpr qsizetype kEscapeDigits = 4;

// What a place in a filter asks for: a single value, a truth value or a list of nodes.
enum class Type { value, logical, nodes };

struct Function {
    QStringView name;
    Kind kind;
    int parameterCount;
    Type parameterType;
};
constexpr Function kFunctions[] = {
    {u"length", Kind::length, 1, Type::value}, {u"count", Kind::count, 1, Type::nodes},
    {u"value", Kind::value, 1, Type::nodes},   {u"match", Kind::match, 2, Type::value},
    {u"search", Kind::search, 2, Type::value},
};

// Six operators need only three kinds: a > b is stored as b < a, and a != b as the negation of a
// == b.
struct Comparison {
    QStringView symbol;
    Kind kind;
    bool swapped = false;
    bool negated = false;
};
// The first symbol that fits wins, so "<=" and ">=" must stand before "<" and ">".
constexpr Comparison kComparisons[] = {
    {u"==", Kind::equal},       {u"!=", Kind::equal, false, true},
    {u"<=", Kind::lessOrEqual}, {u">=", Kind::lessOrEqual, true},
    {u"<", Kind::less},         {u">", Kind::less, true},
};

bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Whether the segment selects at most one node. front() relies on the parser adding at least one
// selector to each segment.
bool isSingular(const Segment& segment) {
    const Selector& first = segment.selectors.front();
    return !segment.descendant && segment.selectors.size() == 1 &&
           (std::holds_alternative<Name>(first) || std::holds_alternative<Index>(first));
}

bool hasType(const Expression& expression, Type type) {
    switch (expression.kind) {
    // A query serves as a node list or an existence test in any form, but as a value only if it
    // cannot select several nodes.
    case Kind::query: return type != Type::value || std::ranges::all_of(expression.query.segments, isSingular);
    case Kind::literal:
    case Kind::length:
    case Kind::count:
    case Kind::value: return type == Type::value;
    // Comparisons, match() and search(), and also anything in parentheses, which arrives as anyOf.
    // So (@.a) == 1 is refused.
    default: return type == Type::logical;
    }
}

Expression negationOf(Expression operand) {
    Expression negation{Kind::negation};
    negation.operands.push_back(std::move(operand));
    return negation;
}

class Parser {
public:
    explicit Parser(const QString& text) : in_(text, u"JSONPath"_s) {}

    Query parseAll() {
        in_.expect(u"$");
        Query query{false, segments()};
        in_.expectEnd();
        return query;
    }

private:
    std::vector<Segment> segments() {
        std::vector<Segment> segments;
        while (true) {
            // Tested before the single dot, which would otherwise take half of it.
            if (acceptAfterBlanks(u"..")) {
                segments.push_back({true, in_.accept(u"[") ? bracketed() : dotted()});
            } else if (acceptAfterBlanks(u".")) {
                segments.push_back({false, dotted()});
            } else if (acceptAfterBlanks(u"[")) {
                segments.push_back({false, bracketed()});
            } else {
                return segments;
            }
        }
    }

    std::vector<Selector> dotted() {
        if (in_.accept(u"*")) return {Wildcard()};
        const QStringView name = in_.takeWhile(Scanner::isNamePart);
        if (name.isEmpty() || Scanner::isDigit(name.front().unicode())) in_.fail();
        return {Name{name.toString().toStdString()}};
    }

    std::vector<Selector> bracketed() {
        std::vector<Selector> selectors;
        do selectors.push_back(selector());
        while (acceptAfterBlanks(u","));
        expectAfterBlanks(u"]");
        return selectors;
    }

    Selector selector() {
        in_.takeWhile(isBlank);
        if (atString()) return Name{string()};
        if (in_.accept(u"*")) return Wildcard();
        if (in_.accept(u"?")) return Filter{disjunction()};
        // A first number may be an index or the start of a slice; the colon after it decides.
        // Without a colon the number is required, so [] fails.
        Slice slice{integer()};
        if (!acceptAfterBlanks(u":")) {
            if (!slice.start) in_.fail();
            return Index{*slice.start};
        }
        slice.end = integer();
        // [1:5:] has an empty step, which means 1.
        if (acceptAfterBlanks(u":")) slice.step = integer().value_or(1);
        return slice;
    }

    // Skips blanks and returns nullopt where no number starts, which lets parts of a slice be left
    // out.
    std::optional<qint64> integer() {
        in_.takeWhile(isBlank);
        if (!atNumber()) return std::nullopt;
        const bool negative = in_.accept(u"-");
        const QStringView digits = in_.takeWhile(Scanner::isDigit);
        bool fits = false;
        const qint64 size = digits.toLongLong(&fits);
        // Refuses -0 and 01 but takes 0. A lone "-" fails at !fits, before front() could touch the
        // empty digits.
        if (!fits || size > kMaxExactInteger || (digits.front() == u'0' && (negative || digits.size() > 1))) in_.fail();
        return negative ? -size : size;
    }

    Expression disjunction() {
        const Scanner::Nesting nesting(in_);
        return series(Kind::anyOf, u"||", &Parser::conjunction);
    }

    Expression conjunction() { return series(Kind::allOf, u"&&", &Parser::condition); }

    // Wraps a single operand too: ?@.a becomes anyOf of allOf of the query, which evaluates the
    // same.
    Expression series(Kind kind, QStringView separator, Expression (Parser::*operand)()) {
        Expression series{kind};
        do series.operands.push_back((this->*operand)());
        while (acceptAfterBlanks(separator));
        return series;
    }

    Expression condition() {
        const bool negated = acceptAfterBlanks(u"!");
        Expression left = acceptAfterBlanks(u"(") ? parenthesised() : operand();
        // "!" applies to the operand alone and no comparison may follow, so it has to be written
        // !(@.a == 1).
        if (negated) return negationOf(typed(std::move(left), Type::logical));
        for (const Comparison& comparison : kComparisons) {
            if (!acceptAfterBlanks(comparison.symbol)) continue;
            Expression result{comparison.kind};
            // Both sides must be single values, so @.* == 1 is refused.
            result.operands.push_back(typed(std::move(left), Type::value));
            result.operands.push_back(typed(operand(), Type::value));
            if (comparison.swapped) std::swap(result.operands[0], result.operands[1]);
            // As a negated equality, != also holds when just one side is absent.
            return comparison.negated ? negationOf(std::move(result)) : std::move(result);
        }
        // Without a comparison only a test can stand here. A literal, or a call such as
        // length(@.a), fails.
        return typed(std::move(left), Type::logical);
    }

    Expression parenthesised() {
        Expression inner = disjunction();
        expectAfterBlanks(u")");
        return inner;
    }

    /// A query, a function call or a literal.
    Expression operand() {
        in_.takeWhile(isBlank);
        if (in_.peek() == u'@' || in_.peek() == u'$') {
            const bool relative = in_.next() == u'@';
            return {.kind = Kind::query, .query = {relative, segments()}};
        }
        if (atString()) return {.literal = Json(string())};
        // The dot and the plus sign are let in for numbers such as 1.5e+3.
        const QStringView word =
            in_.takeWhile([](char16_t c) { return Scanner::isNamePart(c) || c == u'.' || c == u'+'; });
        // The bracket must follow the name directly, without blanks.
        if (in_.accept(u"(")) return call(word);
        // Numbers, true, false and null are written as in JSON.
        auto literal = tryJsonDecode(word.toString());
        if (!literal) in_.fail();
        return {.literal = std::move(*literal)};
    }

    Expression call(QStringView name) {
        const Scanner::Nesting nesting(in_);
        const auto function = std::ranges::find(kFunctions, name, &Function::name);
        if (function == std::end(kFunctions)) in_.fail();
        Expression call{function->kind};
        for (int i = 0; i < function->parameterCount; ++i) {
            if (i > 0) expectAfterBlanks(u",");
            // count(@.*) passes because it wants nodes, while length(@.*) fails because it wants
            // one value.
            call.operands.push_back(typed(operand(), function->parameterType));
        }
        expectAfterBlanks(u")");
        return call;
    }

    Expression typed(Expression expression, Type type) const {
        if (!hasType(expression, type)) in_.fail();
        return expression;
    }

    bool atNumber() const { return in_.peek() == u'-' || Scanner::isDigit(in_.peek()); }
    bool atString() const { return in_.peek() == u'"' || in_.peek() == u'\''; }

    std::string string() {
        const char16_t quote = in_.next();
        QString text;
        for (char16_t c = in_.next(); c != quote; c = in_.next()) {
            if (c < u' ') in_.fail();
            // escape() consumes what follows the backslash, so an escaped quote does not end the
            // loop.
            text += c == u'\\' ? escape(quote) : c;
        }
        if (!text.isValidUtf16()) in_.fail();
        return text.toStdString();
    }

    /// What follows a backslash.
    char16_t escape(char16_t quote) {
        // The two strings match by index: "n" is at 2, and so is the line feed.
        constexpr QStringView kLetters = u"bfnrt/\\";
        constexpr QStringView kMeanings = u"\b\f\n\r\t/\\";
        const char16_t c = in_.next();
        // Only the quote that encloses the string may be escaped; \" within single quotes fails
        // below.
        if (c == quote) return c;
        if (const qsizetype index = kLetters.indexOf(c); index >= 0) return kMeanings[index].unicode();
        const QStringView digits = in_.takeWhile(Scanner::isHexDigit, kEscapeDigits);
        if (c != u'u' || digits.size() != kEscapeDigits) in_.fail();
        return digits.toUShort(nullptr, 16);
    }

    /// Leaves the blanks when the token does not follow them, for a query may not end in any.
    bool acceptAfterBlanks(QStringView token) {
        const qsizetype start = in_.position();
        in_.takeWhile(isBlank);
        if (in_.accept(token)) return true;
        // For "$.a " this puts the blank back, and expectEnd() in parseAll() then meets it.
        in_.rewind(start);
        return false;
    }

    // Needs no way back, because a missing token ends the parse.
    void expectAfterBlanks(QStringView token) {
        in_.takeWhile(isBlank);
        in_.expect(token);
    }

    Scanner in_;
};

}  // namespace

Query parse(const QString& path) {
    return Parser(path).parseAll();
}

}  // namespace qoru::json_path
