/*
 * Applies XPath rules to a tree that parse makes from the input's text, elements included, so
 * queries start from the whole tree and not from a node. getR serves both the list call and the
 * static select, and the rule's ending decides how matches are written.
 */
#include "api/analyzer/analyzer_xpath.h"

#include "api/analyzer/compiled_cache.h"
#include "api/analyzer/html/html_writer.h"
#include "api/analyzer/html/xpath_query.h"
#include "utils/regexp.h"

namespace qoru {
namespace {

constexpr QStringView kHtmlEnding = u"/html()";
constexpr QStringView kOnlyEnding = u"/only()";

// Works on the markup: "one<b>two</b>three" becomes "onethree". Child elements are cut out first,
// and break tags still left then become line breaks.
QString ownText(const HtmlTree& tree, pugi::xml_node element) {
    static const RegExp childElement(uR"(<([a-zA-Z0-9]+)[\s\S]+?/(\1)?>)"_s);
    static const RegExp lineBreak(u"<.?br.?>"_s);
    return lineBreak.replaceAll(childElement.replaceAll(innerHtml(tree, element), QString()), u"\n"_s);
}

}  // namespace

void AnalyzerXPath::parse(const RuleValue& value, ParseCache& cache) {
    root_ = cache.html(value.textForm());
}

RuleValue AnalyzerXPath::getStringList(const QString& rule) {
    RuleValue::List items;
    for (const auto& text : getR(rule)) {
        RuleValue& item = items.emplace_back();
        // An absent text stays as a null item, so the list keeps its length.
        if (text) item = *text;
    }
    return items;
}

RuleValue AnalyzerXPath::getElements(const QString& rule) {
    RuleValue::List elements;
    for (const pugi::xml_node node : compiled<XPathQuery>(rule)->elements(*root_.tree)) {
        // The origin makes AnalyzerHtml parse such an element anew instead of selecting inside
        // this tree.
        elements.emplace_back(HtmlElement{root_.tree, node, HtmlElement::Origin::xpath});
    }
    return elements;
}

AnalyzerXPath::Texts AnalyzerXPath::getR(const QString& rule) const {
    const HtmlTree& tree = *root_.tree;
    const auto written = [&](const QString& path, QString (*write)(const HtmlTree&, pugi::xml_node)) {
        Texts texts;
        for (const auto element : compiled<XPathQuery>(path)->elements(tree)) texts.emplace_back(write(tree, element));
        return texts;
    };
    // Trailing blanks would hide the endings. "node()" is XPath and stays in the query, while the
    // other two are cut off: "//div/html()" queries "//div".
    const QString expression = trimRight(rule);
    if (expression.endsWith(u"node()")) return written(expression, outerHtml);
    if (expression.endsWith(kHtmlEnding)) return written(expression.chopped(kHtmlEnding.size()), outerHtml);
    if (expression.endsWith(kOnlyEnding)) return written(expression.chopped(kOnlyEnding.size()), ownText);
    return compiled<XPathQuery>(expression)->texts(tree);
}

AnalyzerXPath::Texts AnalyzerXPath::select(const QString& html, const QString& rule) {
    ParseCache cache;
    AnalyzerXPath analyzer;
    analyzer.parse(html, cache);
    return analyzer.getR(rule);
}

}  // namespace qoru
