/*
 * Tests the two readers of HTML, AnalyzerHtml for CSS rules and AnalyzerXPath for XPath rules, by
 * the texts they return. The tables fix what the last part of a rule yields: a text, markup, an
 * attribute or nothing. The other tests feed in deep, bulky or malformed input and expect either a
 * full result or a particular exception.
 */
#include "api/analyzer/analyzer_html.h"
#include "api/analyzer/analyzer_xpath.h"
#include "support/low_parse_ceiling.h"
#include "support/testing.h"

namespace qoru {
namespace {

TEST(AnalyzerHtml, ReadsWhatTheKeywordNames) {
    const struct {
        QString html, rule;
        QStringList texts;
    } cases[] = {
        {"<p> a<b>b</b><!--c-->&amp;\u3000</p><p> </p>", "p@text", {"ab&"}},
        {"<ul>x<li>a</li><li></li><li> </li><li>b</li></ul>", "ul@textNodes", {"a\n \nb"}},
        {"<p id=' x ' title=' t '>", "p@id", {" x "}},
        {"<p title=' t@'><p>", "p[title$='@']@title", {"t@"}},
        {"<p>a", "p@Text", {}},
        {"<p>a", "href", {""}},
        {"\uFEFF<title>a</title>", "head > title@text", {"a"}},
        {"<p> <BR/>a&nbsp;&lt;<x-y b='\"<&amp;'></X-Y><!--c--><script>1<2</script>",
         "p@innerHtml",
         {"<br>a&nbsp;&lt;<x-y b=\"&quot;<&amp;\"></x-y><!--c--><script>1<2</script>"}},
        {"<table><td>a", "table@outerHtml", {"<table><tbody><tr><td>a</td></tr></tbody></table>"}},
        {"<svg viewbox=1><image xlink:href=a /></svg>",
         "svg@outerHtml",
         {R"(<svg viewBox="1"><image xlink:href="a"></image></svg>)"}},
        {"<div>a<script>b</script><br>c<style>d</style></div>", "div@html", {"a\nc\n\n"}},
    };
    for (const auto& c : cases) EXPECT_EQ(AnalyzerHtml::select(c.html, c.rule), c.texts) << c.rule;
    EXPECT_EQ(thrownText([] { AnalyzerHtml::select({}, u"@href"_s); }), "The provided selector is empty.");
}

TEST(AnalyzerHtml, TurnsMarkupIntoLinesAndKeepsPictures) {
    // Picture tags are kept as written, quotes and "&amp;" included, while entities in the text
    // around them are decoded.
    EXPECT_EQ(AnalyzerHtml::getHtmlString(u"<p>a</p><img src=1><img src='&amp;'><p>b &lt;<i>c</i><pre>d"_s),
              "a\n\n\n<img src=1>\n<img src='&amp;'>\nb <c\nd\n");
    EXPECT_EQ(AnalyzerHtml::getHtmlString(u"<div> </div>"_s), "");
}

TEST(AnalyzerHtml, SurvivesEndlessNesting) {
    const QString spans = u"<span>"_s.repeated(100'000) + u"<a>deep</a>"_s;
    // Inline elements may nest this deep, but the same depth of div below is refused with
    // LimitError.
    EXPECT_EQ(AnalyzerHtml::select(spans, u"span:has(a) span > a@text"_s), QStringList{"deep"});
    EXPECT_THAT(AnalyzerHtml::select(spans, u"outerHtml"_s).first().toStdString(), testing::HasSubstr("<a>deep</a>"));
    EXPECT_THROW(AnalyzerHtml::select(u"<div>"_s.repeated(100'000), u"text"_s), LimitError);
    // A small page parses as usual after the refusal.
    EXPECT_EQ(AnalyzerHtml::select(u"<div>a"_s, u"text"_s), QStringList{"a"});
}

TEST(AnalyzerHtml, RefusesAPageThatWouldTakeFarMoreMemoryThanItsText) {
    // Empty elements take some 100 bytes a byte, beyond the budget of 64 a byte and 32 MB.
    const QString empty = u"<p>"_s.repeated(500'000);
    // 500,000 times three characters are 1,500,000, at 64 bytes each 96,000,000 bytes or about
    // 91.5 MB. With the fixed 32 MB that makes 123 in whole megabytes.
    EXPECT_EQ(thrownText([&] { AnalyzerHtml::select(empty, u"p@text"_s); }),
              u"网页内容过大，解析需要超过 123 MB 内存"_s);
    // The same markup passes when short, because the fixed part of the budget covers it: 30,000
    // characters are 10,000 paragraphs.
    EXPECT_EQ(AnalyzerXPath::select(empty.first(30'000), u"//p/html()"_s).size(), 10'000);

    // Whether the parser or the tree meets the budget, the page is refused the same way.
    const QString page = u"<li><a href='/book/1/2.html'>第二章 标题</a></li>"_s.repeated(4000);
    // Either outcome is right at each ceiling: all 4000 links, or a refusal that names this very
    // ceiling. A shortened list or any other exception fails the test.
    for (qint64 megabytes = 1; megabytes <= 6; ++megabytes) {
        const LowParseCeiling ceiling(megabytes << 20);
        try {
            EXPECT_EQ(AnalyzerHtml::select(page, u"a@href"_s).size(), 4000);
        } catch (const LimitError& error) {
            EXPECT_EQ(errorText(error), u"网页内容过大，解析需要超过 %1 MB 内存"_s.arg(megabytes));
        }
    }
}

TEST(AnalyzerHtml, SurvivesMarkupThatTripsTheParser) {
    EXPECT_THROW(AnalyzerHtml::select(u"<table><math><mo><![CDATA[a]]>b"_s, u"text"_s), FormatError);
}

const QString kPage =
    u"<div><a href=1>x<b>y</b></a><a name=n>z</a><img src=2><a href=3></a></div>"
    "<p>x<b>y</b><br>z</p>"_s;

TEST(AnalyzerXPath, ReadsWhatTheLastStepNames) {
    // A missing attribute keeps its place as nullopt, so `//a/@href` gives three entries for three
    // links. A union comes in document order without duplicates: the first link is selected twice
    // but "1" appears once, and the picture's "2" stands before "3". `text()` on an element joins
    // the text below it to "xy", whereas `//text()` gives the pieces.
    const struct {
        QString rule;
        AnalyzerXPath::Texts texts;
    } cases[] = {
        {"//a/@href \n", {"1", std::nullopt, "3"}},
        {"//a/text()", {"xy", "z", ""}},
        {"/html/body/p/string()", {"xyz"}},
        {"body/p//text()", {"x", "y", "z"}},
        {"//a[contains(., 'z') or @href = '/|]']/@name", {"n"}},
        {"//a[@href]/@href | //img/@src | //a[1]/@href", {"1", "2", "3"}},
        {"//img/preceding-sibling::a/text()", {"xy", "z"}},
        {"(//a/@href)[last()]", {"3"}},
        {"//a[2]/@*", {"n"}},
        {"string(//p/b)", {"y"}},
        {"//p/*/local-name()", {"b", "br"}},
        {"//p/prefix()", {std::nullopt}},
        {"//a", {}},
        {"//p/html()", {"<p>x<b>y</b><br>z</p>"}},
        {"//p/b/self::node()", {"<b>y</b>"}},
        {"//p/only()", {"x\nz"}},
    };
    for (const auto& c : cases) EXPECT_EQ(AnalyzerXPath::select(kPage, c.rule), c.texts) << c.rule;
}

TEST(AnalyzerXPath, RefusesWhatItCannotRead) {
    EXPECT_EQ(thrownText([] { AnalyzerXPath::select(kPage, u"//a/size()"_s); }), "Unsupported function: size");
    // These paths can be read, but ask for something that cannot be given as a text, hence
    // TypeError and not FormatError.
    EXPECT_THROW(AnalyzerXPath::select(kPage, u"//p/node()"_s), TypeError);
    EXPECT_THROW(AnalyzerXPath::select(kPage, u"//a/@href/html()"_s), TypeError);
    for (const QString& rule : {u""_s, u"//a["_s, u"//a|"_s, u"("_s.repeated(100'000)}) {
        EXPECT_THROW(AnalyzerXPath::select(kPage, rule), FormatError) << rule.left(20);
    }
}

}  // namespace
}  // namespace qoru
