/*
 * Checks the CSS selector engine by the ids of the elements it picks from a page. Matching is
 * tested through AnalyzerHtml::select, as rules use it, while malformed selectors are given to
 * CssSelector directly and must throw FormatError. A short page covers the syntax, and a generated
 * list of 60 siblings covers counting and searching over long runs.
 */
#include "api/analyzer/css/css_selector.h"

#include "api/analyzer/analyzer_html.h"
#include "support/testing.h"

namespace qoru {
namespace {

// The ids are joined in the order found, so one string shows which elements matched, in what
// order, and whether one came twice.
QString idsOf(const QString& page, const QString& selector) {
    return AnalyzerHtml::select(page, selector + u"@id"_s).join(u' ');
}

TEST(CssSelector, SelectsInDocumentOrder) {
    const QString page =
        uR"(
        <div id=box class="a  书架" lang=zh-CN>
          <h2 id=h>正文 (上)</h2>text
          <p id=p1 class="ab w:1/2" data-x="One two"><a id=a1 href="/b/1.html">x</a></p>
          <p id=p2 data-x=""><!-- nothing --></p>
          <span id=s><i id=i><a id=a2>y</a></i></span>
          <p id=p3 lang=en> </p>
        </div>
        <fieldset id=f disabled><input id=in type=RADIO checked></fieldset><button id=1b></button>
        <svg><linearGradient id=g /></svg><My-Tag id=m></My-Tag>)"_s;
    // "SPAN, h2 , #h" gives "h s": document order and not the order of the list, with h once
    // although two parts match it. The div has the children h, p1, p2, s and p3, so `3n-1` picks
    // places 2 and 5, which are p1 and p3. `p:empty` accepts p2, which holds only a comment, but
    // not p3 with its space.
    const struct {
        QString selector, ids;
    } cases[] = {
        {"SPAN, h2 , #h", "h s"},
        {"div a", "a1 a2"},
        {"div>*>a", "a1"},
        {"h2 + p", "p1"},
        {"#p1~p", "p2 p3"},
        {"h2 ~ * > a", "a1"},
        {".a", "box"},
        {".书架", "box"},
        {R"(.\4e66 架, .w\:1\/2, #\31 b)", "box p1 1b"},
        {"[DATA-X]", "p1 p2"},
        {"[data-x='']", "p2"},
        {"[ data-x ~= two ]", "p1"},
        {"[data-x^=one], [data-x^=''], [data-x*=''], [data-x~='One two']", ""},
        {"[data-x^=one i]", "p1"},
        {R"([href$=".html"][href*='/b/'])", "a1"},
        {"[lang|=zh], [lang|=e]", "box"},
        {"div > :nth-child(odd)", "h p2 p3"},
        {"div > :nth-child( -n + 2 )", "h p1"},
        {"div > :nth-child(3n-1)", "p1 p3"},
        {"div > :nth-last-child(2)", "s"},
        {"p:nth-of-type(n+2)", "p2 p3"},
        {"p:nth-last-of-type(EVEN)", "p2"},
        {"div > :first-child, div > :last-child", "h p3"},
        {"p:first-of-type, p:last-of-type", "p1 p3"},
        {"div :only-child", "a1 i a2"},
        {"div > :only-of-type", "h s"},
        {"p:empty", "p2"},
        {":root > body > div", "box"},
        {"div > :not(p, #h)", "s"},
        {":is(p, span i) > a", "a1 a2"},
        {"div :has(a)", "p1 s i"},
        {":has(> a[href]), :has(+ span a)", "p1 p2"},
        {"p:has(~ span > i)", "p1 p2"},
        {"h2:contains(正文), i:contains('y')", "h i"},
        {R"x(h2:contains("(上)"))x", "h"},
        {"p:lang(zh)", "p1 p2"},
        {":link, :checked, button:enabled", "a1 in 1b"},
        {":disabled", "f in"},
        {"a:hover, p::before, p:first-line", ""},
        {"*|h2 /* the title */, linearGradient, my-tag", "h g m"},
    };
    for (const auto& c : cases) EXPECT_EQ(idsOf(page, c.selector), c.ids) << c.selector;
}

TEST(CssSelector, RefusesMalformedSelectors) {
    // The last two are 100,000 levels or steps long and must be refused like the others, without
    // exhausting the stack.
    const QString malformed[] = {
        "",
        " ",
        "a,",
        "a >",
        "> a",
        "a[",
        "a[b=]",
        "a[b='c]",
        "li@text",
        ".",
        ".1",
        "a:eq(1)",
        "a::first",
        ":nth-child()",
        ":nth-child(n+)",
        ":not()",
        "a)",
        "x|a",
        "a\\",
        u":not("_s.repeated(100'000),
        u"a "_s.repeated(100'000),
    };
    // Cut to 20 characters, so that a failure does not print the huge selectors in full.
    for (const QString& selector : malformed) EXPECT_THROW(CssSelector{selector}, FormatError) << selector.left(20);
}

/// Long runs of siblings take another path than short ones: positions and searches are remembered.
TEST(CssSelector, CountsAndSearchesLongListsOfSiblings) {
    QString page = u"<dl>"_s;
    // Numbers 1, 21 and 41 become dt and the rest dd, so places by type and places among all
    // children drift apart: the 25th dd is number 27, because two dt come before it.
    for (int i = 1; i <= 60; ++i) page += u"<%1 id=%2></%1>"_s.arg(i % 20 == 1 ? u"dt"_s : u"dd"_s).arg(i);
    // The last selector has no p to start from, yet its chain of "~" could be tried against a vast
    // number of sibling combinations unless failed searches are remembered.
    const struct {
        QString selector, ids;
    } cases[] = {
        {"dl > :nth-child(25n)", "25 50"},
        {"dl > :nth-last-child(25n)", "11 36"},
        {"dd:nth-of-type(25n)", "27 53"},
        {"dd:nth-last-of-type(25n)", "9 35"},
        {"dt:nth-of-type(2) ~ :nth-child(10n)", "30 40 50 60"},
        {":has(~ dt):nth-child(10n)", "10 20 30 40"},
        {"p ~ * ~ * ~ * ~ * ~ * ~ * ~ * ~ * ~ * ~ * ~ * ~ * ~ dd", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(idsOf(page, c.selector), c.ids) << c.selector;
}

}  // namespace
}  // namespace qoru
