/*
 * Applies CSS rules to one root: parse settles root_, and the rule calls then select from it, so
 * parse must come first. A rule is cut into selector and keyword through the compiled cache; the
 * selector picks elements, and getResult turns each into a text as the keyword says. The keyword
 * html goes on to getHtmlString, which reduces markup to lines, and it also changes the tree that
 * root_ holds.
 */
#include "api/analyzer/analyzer_html.h"

#include "api/analyzer/compiled_cache.h"
#include "api/analyzer/css/css_selector.h"
#include "api/analyzer/html/html_parser.h"
#include "api/analyzer/html/html_writer.h"
#include "utils/log.h"
#include "utils/regexp.h"

namespace qoru {
namespace {

// Takes child elements only, so text directly inside `element` is left out. Empty texts go before
// the join and leave no blank lines.
QString childTexts(const HtmlTree& tree, pugi::xml_node element) {
    QStringList texts;
    for (auto child = tree.firstChild(element); child; child = tree.nextSibling(child)) {
        if (isElement(child)) texts.append(tree.text(child));
    }
    texts.removeAll(QString());
    return texts.join(u'\n');
}

// A blank piece gives nothing, not even a line break; any other ends with one, so what follows
// starts a new line.
QString plainLines(const QString& html) {
    if (trim(html).isEmpty()) return {};
    const HtmlTree tree(parseHtml(html));
    return tree.text(tree.root()) + u'\n';
}

}  // namespace

/// "selector@keyword" cut up once: a list's field rules run for every entry.
struct AnalyzerHtml::Field {
    // Cuts at the last @: "div.a@href" has it at 5, which gives the selector "div.a" and the
    // keyword "href". Without one, `at` is -1 and the keyword starts at 0, so it is the whole
    // rule.
    explicit Field(const QString& rule) : Field(rule, rule.lastIndexOf(u'@')) {}
    Field(const QString& rule, qsizetype at)
        : selector(at < 0 ? nullptr : std::make_unique<const CssSelector>(rule.first(at))),
          keyword(rule.sliced(at + 1)),
          attribute(keyword.toUtf8()) {}

    std::unique_ptr<const CssSelector> selector;  ///< Null for a keyword alone.
    // Must stay declared before `attribute`, which is initialised from it.
    QString keyword;
    QByteArray attribute;  ///< The keyword as an attribute's name.
};

void AnalyzerHtml::parse(const RuleValue& value, ParseCache& cache) {
    if (value.element() && value.element()->origin == HtmlElement::Origin::css) {
        root_ = *value.element();
    } else if (value.isElementList() && value.size() == 1) {
        const HtmlElement only = *value.items().front().element();
        // With a tree of its own, the removal of scripts for the keyword html does not reach the
        // tree of the list.
        const auto copy = only.tree->copyOf(only.node);
        root_ = {copy, copy->root()};
    } else {
        if (!value.text() && !value.element() && !value.isList()) {
            logLine(u"[parse] runtimeType:"_s + QLatin1StringView(value.toJson()->type_name()));
        }
        root_ = cache.html(value.joined(u"\n"));
    }
}

RuleValue AnalyzerHtml::getStringList(const QString& rule) {
    return texts(rule);
}

RuleValue AnalyzerHtml::getElements(const QString& rule) {
    RuleValue::List elements;
    for (const pugi::xml_node node : compiled<CssSelector>(rule)->select(*root_.tree, root_.node)) {
        elements.emplace_back(HtmlElement{root_.tree, node});
    }
    return elements;
}

QStringList AnalyzerHtml::select(const QString& html, const QString& rule) {
    ParseCache cache;
    AnalyzerHtml analyzer;
    analyzer.parse(html, cache);
    return analyzer.texts(rule);
}

QStringList AnalyzerHtml::texts(const QString& rule) {
    const auto field = compiled<Field>(rule);
    // A keyword alone gives exactly one item, even an empty one; behind a selector, empty texts
    // are dropped.
    if (!field->selector) return {getResult(root_.node, *field)};

    QStringList texts;
    for (const pugi::xml_node element : field->selector->select(*root_.tree, root_.node)) {
        QString text = getResult(element, *field);
        if (!text.isEmpty()) texts.append(std::move(text));
    }
    return texts;
}

QString AnalyzerHtml::getText(const QString& rule) {
    const auto field = compiled<Field>(rule);
    if (!field->selector) return trim(getResult(root_.node, *field));

    QString joined;
    for (const pugi::xml_node element : field->selector->select(*root_.tree, root_.node)) {
        const QString text = trim(getResult(element, *field));
        if (text.isEmpty()) continue;
        if (!joined.isEmpty()) joined += kItemSeparator;
        joined += text;
    }
    return joined;
}

// The keywords are tried first, so an attribute called text or html cannot be read by its name. An
// attribute that the element lacks gives an empty text.
QString AnalyzerHtml::getResult(pugi::xml_node element, const Field& field) {
    HtmlTree& tree = *root_.tree;
    const QString& keyword = field.keyword;
    if (keyword == u"text") return trim(tree.text(element));
    if (keyword == u"textNodes") return trim(childTexts(tree, element));
    if (keyword == u"outerHtml") return outerHtml(tree, element);
    if (keyword == u"innerHtml") return trim(innerHtml(tree, element));
    if (keyword == u"html") {
        // This changes the tree itself: later rules on the same root no longer find these scripts.
        tree.removeScripts(element);
        return getHtmlString(outerHtml(tree, element));
    }
    const QString value = QString::fromUtf8(element.attribute(field.attribute.constData()).value());
    return keyword == u"id" ? value : trim(value);
}

QString AnalyzerHtml::getHtmlString(const QString& html) {
    static const RegExp picture(u"<img[^>]*>"_s);
    static const RegExp block(uR"(</?(?:div|p|br|hr|h\d|article|dd|dl)[^>]*>)"_s);
    const auto onOwnLine = [](const RegExpMatch& tag) { return u'\n' + tag.text() + u'\n'; };
    // Pictures come first: "<p>a<img>b</p>" gets line breaks around "<img>", and only then do
    // "<p>" and "</p>" become breaks, which leaves a, the picture and b on separate lines.
    const QString lines = block.replaceAll(picture.replaceAll(html, onOwnLine), u"\n"_s);

    QString result;
    qsizetype end = 0;
    for (const RegExpMatch& tag : picture.allMatches(lines)) {
        // Only the markup between pictures is parsed; the picture tags are copied as they stand,
        // since a tree's text would lose them.
        result += plainLines(lines.sliced(end, tag.start() - end)) + tag.text() + u'\n';
        end = tag.end();
    }
    return result + plainLines(lines.sliced(end));
}

}  // namespace qoru
