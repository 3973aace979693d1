/*
 * Runs the input as a CSS selector over one small fixed HTML tree, parsed once per process.
 */
#include "api/analyzer/css/css_selector.h"

#include "api/analyzer/html/html_parser.h"
#include "fuzz.h"

void qoru::fuzz(const QString& input) {
    static const HtmlTree tree(
        parseHtml(u"<p id=a lang=a-b>"_s + u"<a class='a b'>a</a><b><!--a--></b>"_s.repeated(20)));
    CssSelector(input).select(tree, tree.root());
}
