/*
 * Turns selector text into chains of links by recursive descent, in one pass over a scanner that
 * the methods share. A list splits at commas into chains, a chain at combinators into compounds,
 * and a compound into tests; some pseudo-classes lead back to lists. Compounds and names do not
 * skip leading white space, so their callers do it first. Unknown or malformed input ends the
 * parse through the scanner's fail().
 */
#include <algorithm>
#include <optional>

#include "api/analyzer/css/css_syntax.h"
#include "api/analyzer/scanner.h"
#include "utils/error.h"
#include "utils/text.h"

namespace qoru::css {
namespace {

/// Matching recurses once for each link.
constexpr size_t kMaxLinks = 32;
// Six digits reach the last code point, 10FFFF, and cannot overflow the conversion in escape().
constexpr qsizetype kMaxEscapeDigits = 6;

// One symbol read in two directions: in "a > b" the search goes from b to its parent, in "a:has(>
// b)" from a to its child.
struct Combinator {
    QStringView symbol;
    Relation backward;
    Relation forward;
};
constexpr Combinator kDescendant{u" ", Relation::ancestor, Relation::descendant};
constexpr Combinator kCombinators[] = {
    {u">", Relation::parent, Relation::child},
    {u"+", Relation::previous, Relation::next},
    {u"~", Relation::anyPrevious, Relation::anyNext},
};

using Operator = AttributeTest::Operator;
constexpr std::pair<QStringView, Operator> kOperators[] = {
    {u"=", Operator::equals},  {u"~=", Operator::word},   {u"|=", Operator::dashPrefix},
    {u"^=", Operator::prefix}, {u"$=", Operator::suffix}, {u"*=", Operator::substring},
};

constexpr std::pair<QStringView, HtmlTree::Counting> kPositionFunctions[] = {
    {u"nth-child", {}},
    {u"nth-last-child", {.fromEnd = true}},
    {u"nth-of-type", {.ofType = true}},
    {u"nth-last-of-type", {.fromEnd = true, .ofType = true}},
};

/// The pseudo-classes that other selectors can express.
constexpr std::pair<QStringView, QStringView> kAbbreviations[] = {
    {u"first-child", u":nth-child(1)"},
    {u"last-child", u":nth-last-child(1)"},
    {u"only-child", u":first-child:last-child"},
    {u"first-of-type", u":nth-of-type(1)"},
    {u"last-of-type", u":nth-last-of-type(1)"},
    {u"only-of-type", u":first-of-type:last-of-type"},
    {u"link", u"a[href], area[href]"},
    {u"checked", u"input[checked]:is([type=checkbox i], [type=radio i]), option[selected]"},
    {u"enabled", u":is(button, input, select, textarea, optgroup, option, fieldset):not(:disabled)"},
    {u"disabled",
     u":is(button, input, select, textarea, optgroup, option, fieldset)[disabled], optgroup[disabled] > option,"
     u"fieldset[disabled] :is(button, input, select, textarea, fieldset)"
     u":not(fieldset[disabled] > legend:first-of-type *)"},
};

// These parse with one colon or two but match no element, so "p, p::before" still yields the
// paragraphs.
constexpr QStringView kPseudoElements[] = {u"before", u"after", u"first-line", u"first-letter"};
constexpr QStringView kLiveStates[] = {u"visited", u"hover", u"active", u"focus", u"target"};

bool isSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isQuote(char16_t c) {
    return c == u'"' || c == u'\'';
}

class Parser {
public:
    explicit Parser(const QString& text) : in_(text, u"CSS选择器"_s) {}

    SelectorList parseAll() {
        SelectorList selectors = list(&Parser::complex);
        in_.expectEnd();
        return selectors;
    }

private:
    SelectorList list(Chain (Parser::*item)()) {
        const Scanner::Nesting nesting(in_);
        SelectorList selectors;
        do {
            skipSpace();
            selectors.push_back((this->*item)());
        } while (in_.accept(u","));
        return selectors;
    }

    /// Matched from its last compound backwards.
    Chain complex() {
        // The last compound keeps `self`, since matching starts at the candidate. "ul > li a" is
        // read as ul, li, a; after the reversal the links are a (self), li (ancestor), ul
        // (parent).
        Chain chain{{Relation::self, compound()}};
        while (const auto joint = combinator()) {
            // A relation goes on the compound left of its combinator, since that is the one sought
            // from the right.
            chain.back().relation = joint->backward;
            append(chain, Relation::self);
        }
        std::reverse(chain.begin(), chain.end());
        return chain;
    }

    /// An argument of :has, matched forwards.
    Chain relative() {
        Chain chain;
        // ":has(> p a)" gives p (child), a (descendant); without a leading symbol the first link
        // is a descendant.
        append(chain, explicitCombinator().value_or(kDescendant).forward);
        while (const auto joint = combinator()) append(chain, joint->forward);
        return chain;
    }

    void append(Chain& chain, Relation relation) {
        // Checked before the push, so 32 links pass and the 33rd compound is refused.
        if (chain.size() == kMaxLinks) in_.fail();
        chain.push_back({relation, compound()});
    }

    std::optional<Combinator> combinator() {
        const bool spaced = skipSpace();
        // Tried before the space counts, or the space in "a > b" would be taken for a descendant
        // combinator.
        if (const auto joint = explicitCombinator()) return joint;
        // Space before a comma, a closing bracket or the end joins nothing: "a , b" is two chains.
        const bool ended = in_.atEnd() || in_.peek() == u',' || in_.peek() == u')';
        return spaced && !ended ? std::optional(kDescendant) : std::nullopt;
    }

    std::optional<Combinator> explicitCombinator() {
        for (const Combinator& joint : kCombinators) {
            if (!in_.accept(joint.symbol)) continue;
            skipSpace();
            return joint;
        }
        return std::nullopt;
    }

    std::vector<Test> compound() {
        const qsizetype start = in_.position();
        std::vector<Test> tests;
        const bool prefixed = skipNamespace();
        // After a namespace prefix identifier() is called even if no name is in sight, so that
        // "*|" alone is refused.
        if (!in_.accept(u"*") && (prefixed || atIdentifier())) tests.emplace_back(TypeTest{identifier().toStdString()});
        while (auto test = qualifier()) tests.push_back(std::move(*test));
        // A lone "*" leaves no tests yet moves the position, so only the position shows that
        // nothing was read.
        if (in_.position() == start) in_.fail();
        return tests;
    }

    std::optional<Test> qualifier() {
        if (in_.accept(u"#")) return AttributeTest{"id", Operator::equals, name().toStdString()};
        if (in_.accept(u".")) return AttributeTest{"class", Operator::word, identifier().toStdString()};
        if (in_.accept(u"[")) return attribute();
        if (in_.accept(u":")) return pseudo();
        return std::nullopt;
    }

    /// A rule cannot declare namespaces, which leaves "any" and "none".
    bool skipNamespace() { return in_.accept(u"*|") || in_.accept(u"|"); }

    AttributeTest attribute() {
        skipSpace();
        skipNamespace();
        AttributeTest test{identifier().toStdString()};
        skipSpace();
        for (const auto& [symbol, op] : kOperators) {
            if (!in_.accept(symbol)) continue;
            test.op = op;
            skipSpace();
            test.value = stringOrName().toStdString();
            skipSpace();
            // After an unquoted value the flag needs a space before it, since name() would take
            // the letter as part of the value.
            test.ignoreCase = in_.accept(u"i", Qt::CaseInsensitive);
            skipSpace();
            break;
        }
        in_.expect(u"]");
        return test;
    }

    Test pseudo() {
        const bool doubled = in_.accept(u":");
        const QString word = identifier().toLower();
        // Comes before the check for two colons: "::before" is accepted, "::hover" refused.
        if (std::ranges::count(kPseudoElements, word) > 0) return StateTest::never;
        if (doubled) in_.fail();
        if (!in_.accept(u"(")) return pseudoClass(word);
        skipSpace();
        Test test = pseudoFunction(word);
        skipSpace();
        in_.expect(u")");
        return test;
    }

    Test pseudoClass(const QString& word) {
        if (word == u"root") return StateTest::root;
        if (word == u"empty") return StateTest::empty;
        if (std::ranges::count(kLiveStates, word) > 0) return StateTest::never;
        for (const auto& [abbreviation, meaning] : kAbbreviations) {
            // The meaning gets a parser of its own and may use other abbreviations, as
            // "only-child" does. A meaning that led back to its own name would recurse without
            // end.
            if (word == abbreviation) return ListTest{parse(meaning.toString())};
        }
        in_.fail();
    }

    Test pseudoFunction(const QString& word) {
        if (word == u"is" || word == u"not") return ListTest{list(&Parser::complex), word == u"not"};
        if (word == u"has") return ListTest{list(&Parser::relative)};
        if (word == u"lang") return LanguageTest{stringOrName().toStdString()};
        if (word == u"contains") return TextTest{isQuote(in_.peek()) ? string() : bareText()};
        for (const auto& [function, counting] : kPositionFunctions) {
            if (word == function) return position(counting);
        }
        in_.fail();
    }

    // Reads a formula into step and offset. "-n+3" gives step -1 and offset 3, "2n" gives 2 and 0,
    // and a plain "5" gives 0 and 5, which is position 5 alone.
    PositionTest position(HtmlTree::Counting counting) {
        if (in_.accept(u"odd", Qt::CaseInsensitive)) return {counting, 2, 1};
        if (in_.accept(u"even", Qt::CaseInsensitive)) return {counting, 2, 0};
        const int firstSign = sign().value_or(1);
        const bool bare = in_.peek() == u'n' || in_.peek() == u'N';
        const qint64 first = firstSign * (bare ? 1 : number());
        if (!in_.accept(u"n", Qt::CaseInsensitive)) return {counting, 0, first};
        skipSpace();
        const auto secondSign = sign();
        skipSpace();
        // The second number needs its sign; in "2n 3" the 3 stays unread and pseudo() refuses it.
        return {counting, first, secondSign ? *secondSign * number() : 0};
    }

    std::optional<int> sign() {
        if (in_.accept(u"+")) return 1;
        if (in_.accept(u"-")) return -1;
        return std::nullopt;
    }

    qint64 number() {
        const QStringView digits = in_.takeWhile(Scanner::isDigit);
        if (digits.isEmpty()) in_.fail();
        bool fits = false;
        // The text is all digits, so a failed conversion means too large a number. Clamping it to
        // the range of int leaves room for the later arithmetic in qint64.
        const int value = digits.toInt(&fits);
        return fits ? value : std::numeric_limits<int>::max();
    }

    bool atIdentifier() const {
        // A hyphen alone does not decide: "-a" and "--a" begin an identifier, "-1" does not.
        const char16_t first = in_.peek(in_.peek() == u'-' ? 1 : 0);
        return Scanner::isNameStart(first) || first == u'\\' || first == u'-';
    }

    QString identifier() {
        if (!atIdentifier()) in_.fail();
        return name();
    }

    /// Unlike an identifier it may begin with a digit, as many ids and values do.
    QString name() {
        QString text = in_.takeWhile(Scanner::isNamePart).toString();
        while (in_.accept(u"\\")) {
            text += escape();
            text += in_.takeWhile(Scanner::isNamePart);
        }
        if (text.isEmpty()) in_.fail();
        return text;
    }

    QString stringOrName() { return isQuote(in_.peek()) ? string() : name(); }

    QString string() {
        const char16_t quote = in_.next();
        QString text;
        for (char16_t c = in_.next(); c != quote; c = in_.next()) {
            if (c != u'\\') {
                text += c;
            } else if (!in_.accept(u"\n")) {
                text += escape();
            }
        }
        return text;
    }

    // Unquoted text for :contains. It runs to the first unescaped ")", so "\)" puts a bracket into
    // the text; space at the ends is dropped.
    QString bareText() {
        QString text;
        while (in_.peek() != u')') {
            const QChar c = in_.next();
            text += c == u'\\' ? escape() : QString(c);
        }
        if (text.isEmpty()) in_.fail();
        return text.trimmed();
    }

    /// What follows a backslash.
    QString escape() {
        const QStringView digits = in_.takeWhile(Scanner::isHexDigit, kMaxEscapeDigits);
        if (digits.isEmpty()) return QChar(in_.next());
        // One white-space character ends the digits and belongs to the escape: "\31 23" reads as
        // "123".
        in_.takeWhile(isSpace, 1);
        const char32_t code = digits.toUInt(nullptr, 16);
        // Zero, surrogates and numbers past the last code point become the replacement character
        // and do not fail the rule.
        const bool valid = code != 0 && code <= QChar::LastValidCodePoint && !QChar::isSurrogate(code);
        return valid ? QStringView(QChar::fromUcs4(code)).toString() : QString(QChar::ReplacementCharacter);
    }

    /// Also skips comments, which do not count as space.
    bool skipSpace() {
        bool spaced = !in_.takeWhile(isSpace).isEmpty();
        while (in_.accept(u"/*")) {
            while (!in_.accept(u"*/")) in_.next();
            spaced |= !in_.takeWhile(isSpace).isEmpty();
        }
        return spaced;
    }

    Scanner in_;
};

}  // namespace

SelectorList parse(const QString& selector) {
    if (trim(selector).isEmpty()) throw FormatError(u"The provided selector is empty."_s);
    return Parser(selector).parseAll();
}

}  // namespace qoru::css
