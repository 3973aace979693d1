/*
 * Runs rules over small HTML, JSON and plain texts through AnalyzerManager and compares what
 * getString, getStringList and getElements give. The tables pair content and rule with the
 * expected result, and the later tests cover errors, size and time bounds, threads and
 * cancellation. Two ways of failing are kept apart: a broken step in a text rule is logged and
 * leaves a usable result, while element rules, exceeded bounds and cancelled calls throw. The
 * fixture opens the debug log for each test, so that the tests can also check what was logged or
 * that nothing was.
 */
#include "api/analyzer/analyzer_manager.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "api/http/debug_log.h"
#include "api/script/qo_js_engine.h"
#include "support/low_parse_ceiling.h"
#include "support/testing.h"
#include "utils/cancellation.h"

namespace qoru {
namespace {

// Many expected values hang on details here: the third link has no href, the second item holds a
// script, and there are two i elements but no b.
const QString kPage =
    uR"(<h1>第12章 开始</h1>
<ul><li><a href="/1">一</a></li><li><a href="/2">二</a><script>ad()</script></li><li><a>三</a></li></ul>
<p>3-12 and 4-5</p><i>a</i><i>b</i>)"_s;

// The text ",]" under "odd" looks like a trailing comma but lies inside a string, so lenient
// reading must leave it as it is. The rate is written 2.0 to show that its decimal place survives.
const QString kJson =
    uR"({"name": "A", "tags": "a,b, c", "count": 12, "rate": 2.0, "none": null, "odd": ",]",
    "list": [{"n": "x", "v": [1, 2]}, {"n": "y"}], "one": [{"n": "z"}]})"_s;

class AnalyzerManagerTest : public testing::Test {
protected:
    // The log is shared between tests, so what an earlier one left is dropped before errors are
    // counted.
    AnalyzerManagerTest() {
        site_.host = u"https://a.test"_s;
        debugLog().clear();
        debugLog().open = true;
    }
    ~AnalyzerManagerTest() override { debugLog().open = false; }

    AnalyzerManager over(RuleValue content) { return {std::move(content), engine_, site_}; }

    static QString text(AnalyzerManager& manager, const QString& rule) { return await(manager.getString(rule, "f")); }
    QString text(RuleValue content, const QString& rule) {
        // A named manager is needed, since the other overload takes a reference that a temporary
        // cannot bind to.
        AnalyzerManager manager = over(std::move(content));
        return text(manager, rule);
    }

    QStringList texts(RuleValue content, const QString& rule) {
        // The temporary manager lives until the end of the full expression, and so until await()
        // has the result.
        return await(over(std::move(content)).getStringList(rule, "f"));
    }

    RuleValue::List elements(RuleValue content, const QString& rule) {
        return await(over(std::move(content)).getElements(rule));
    }

    /// What getString, getStringList and getElements throw for the rule, with the label "f".
    std::vector<QString> boundsMet(const QString& content, const QString& rule) {
        std::vector<QString> texts;
        for (int call = 0; call < 3; ++call) {
            // A new manager for each call, so that none starts from what the call before it left
            // behind.
            AnalyzerManager manager = over(content);
            texts.push_back(thrownText([&] {
                if (call == 0) await(manager.getString(rule, "f"));
                if (call == 1) await(manager.getStringList(rule, "f"));
                if (call == 2) await(manager.getElements(rule, "f"));
            }));
        }
        return texts;
    }

    SiteRule site_;
    // Must stay below site_: members are built in the order of their declaration, and this one is
    // built from site_.
    QoJsEngine engine_{site_};
};

TEST_F(AnalyzerManagerTest, GetsTexts) {
    // Several finds mostly come out joined by two spaces, as in "/1  /2", though `$.list[*].n`
    // gives "xy". In a replacement, `$2/$1$` turns "3-12" into "12/3$", the last dollar sign
    // standing for itself. A closing "##" limits the replacement to the first match: `##\d+##N##`
    // makes "N-12 and 4-5" of "3-12 and 4-5".
    const struct {
        QString content, rule, text;
    } cases[] = {
        {kPage, " \n", ""},
        {kPage, "a@href", "/1  /2"},
        {kPage, "//a/@href", "/1  /2"},
        // Combinations: "&&" binds loosest, and the replacement applies to each part.
        {kPage, "b@text||i@text||p@text&&&&b@text&&a@href", "a  b  /1  /2"},
        {kPage, "i@text&&a@href##^##>", ">a  b  >/1  /2"},
        {kPage, "i@text||a@href##[ab ]", "/1/2"},
        {kPage, R"(p@text##(\d+)-(\d+)##$2/$1$)", "12/3$ and 5/4$"},
        {kPage, R"(p@text##\d+##N##)", "N-12 and 4-5"},
        // A step that finds nothing is skipped, unless it is one of the last two.
        {kPage, "b@text@css:h1@text@replace:开始", "第12章"},
        {kPage, "b@text@css:h1@text", ""},
        {kPage, "h1@text@js:return ''@css:i@text", "a  b"},
        {kPage, "/read{{a@href@match:^\\S+}}?{{b@text}}}", "/read/1?}"},
        {kPage, R"(:<li>.*?</li>AND\d+)", "1  2"},
        {kPage, ":(", ""},
        {"a1%%b", ":1%%b", "1%%b"},
        {"第1章 第22章", R"(@match:第(\d+)章@@1)", "1  22"},
        {"x1y xy x2y", R"(@match:x(\d)?y@@1)", "1    2"},
        {"1.5 2.5", R"(@replace:(\d+)\.(\d+)@@$2-$1@@)", "5-1 2.5"},
        {kJson, "$.list[*].n", "xy"},
        {kJson, "$.list[0]", "{n: x, v: [1, 2]}"},
        {kJson, "$..v", "1  2"},
        {kJson, "@json:{$.name}({$.count}/{$.rate}/{$.none}/{$.gone})", "A(12/2.0/null/)"},
        {kJson, "$.gone || $.odd\n@js:return result", ",]"},
        {R"({"a": [1, 2, ], })", "$.a", "1  2"},
        {"no JSON,]", "$[0]", "no JSON,]"},
        {kPage, "h1@text@js:return [result.length, null, ' ', true && ' ## ']", "7  ##"},
        {kPage, "@js:result", ""},
        {"//cdn.test/v", "@server:#EXTM3U", "{url: https://cdn.test/v}"},
        {" /v", "@server:#EXTM3U@json:$[0]", "{url: https://a.test/v}"},
    };
    for (const auto& c : cases) EXPECT_EQ(text(c.content, c.rule), c.text) << c.rule;
    EXPECT_EQ(await(over(kPage).getString(std::nullopt, "f")), "");
    // Looked at once for the whole table, so even the broken pattern in ":(" must give its empty
    // text without an error in the log.
    EXPECT_THAT(debugLog().errors, testing::IsEmpty());
}

TEST_F(AnalyzerManagerTest, GetsListsOfTexts) {
    // "%%" takes from its parts in turn for as many rounds as the first part has finds: three for
    // `a\d`, so the third round skips the exhausted b part and c4 is left out. A rule with
    // placeholders gives several texts: "12" is found once and repeated, the i elements give two
    // values, and the third link text is dropped.
    const struct {
        QString content, rule;
        QStringList texts;
    } cases[] = {
        {kPage, "", {}},
        {kPage, "b@text||i@text||p@text&&a@href", {"a", "b", "/1", "/2"}},
        {kPage, "b@text||u@text", {}},
        {kPage, "i@text##a##c", {"c\nb"}},
        {kPage, "@match:absent", {""}},
        {kPage, "{{h1@text@match:\\d+}}:{{a@text}}{{b@text}}={{i@text}} ", {"12:一=a ", "12:二=b "}},
        {kPage, "<{{b@text}}>", {"<>"}},
        {"a1 a2 a3 b7 b8 c1 c2 c3 c4", R"(:a\d%%b\d%%c\d)", {"a1", "b7", "c1", "a2", "b8", "c2", "a3", "c3"}},
        {kJson, "$.tags", {"a", "b", "c"}},
        {kJson, "$.count", {"12"}},
        {kJson, "$.none##n", {}},
        // Each analyzer reads a list in its own way, and an empty one does not bring the content back.
        {kPage, "li@innerHtml@css:a@text", {"一", "二", "三"}},
        {kPage, "i@text@regex:.+", {"[a, b]"}},
        {kPage, "i@text@replace:", {R"(["a","b"])"}},
        {kPage, "b@text@css:i@text", {}},
        {kPage, "//a/@href@js:return JSON.stringify(result)", {R"(["/1","/2",null])"}},
        {kJson, "$.one@js:return result.n", {"z"}},
        {"[7]", "$@js:return typeof result", {"string"}},
        {" ", "@server:", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(texts(c.content, c.rule), c.texts) << c.rule;
    EXPECT_THAT(debugLog().errors, testing::IsEmpty());
}

TEST_F(AnalyzerManagerTest, ServesATextThatMatchesTheServerStep) {
    // A long playlist is matched off the calling thread, and served all the same.
    QNetworkAccessManager network;
    for (const QString& playlist : {u"#EXTM3U"_s, u"#EXTM3U\n"_s + u"#EXTINF:4,\n第1段.ts\n"_s.repeated(2'000)}) {
        EXPECT_THAT(text(playlist, u"@server:^#EXT"_s).toStdString(), testing::HasSubstr("{url: http://127.0.0.1:"));
        // The step after the server step reads its result as a list, hence `$[0]`. The "ts" behind
        // "@@" comes back as the ending of the address, which the pattern below checks.
        const QString url = texts(playlist, u"@server:^#EXT@@ts@json:$[0].url"_s).value(0);
        EXPECT_THAT(url.toStdString(), testing::MatchesRegex(R"(http://[^/]+:[0-9]+/.+\.ts)"));
        const std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(url))));
        // An assertion that ends the test, because the body is complete only once the reply has
        // finished.
        ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }));
        // The long playlist ends in a line break that the served body lacks, so the trimmed text
        // is expected.
        EXPECT_EQ(QString::fromUtf8(reply->readAll()), playlist.trimmed());
    }
}

TEST_F(AnalyzerManagerTest, AppliesFieldRulesToEachElement) {
    // The list rule runs on the content and the field rule on each element it gives. An element
    // still knows its surroundings: `ul > :nth-child(2) a@text` finds "二" only for the second li,
    // because the place among its siblings counts. A JSON element is matched as compact text, so
    // the pattern finds `"v":[1,2]` although the source has a space there.
    const struct {
        QString content, list, field;
        QStringList texts;
    } cases[] = {
        {kPage, "b", "text", {}},
        {kPage, "b||i&&h1", "text", {"a", "b", "第12章 开始"}},
        {kPage, "i##a", "text", {"a", "b"}},
        // A CSS step's element is the root itself; an XPath step's lies below a new one.
        {kPage, "a[href]", "{{href}}|{{a@href}}", {"/1|", "/2|"}},
        {kPage, "//a[@href]", "{{href}}|{{a@href}}", {"|/1", "|/2"}},
        {kPage, "a[href]", "//a/@href", {"/1", "/2"}},
        {kPage, "li", "ul > :nth-child(2) a@text", {"", "二", ""}},
        // One element is copied to be the next step's root, and several are parsed anew.
        {kPage, "ul@css:ul, li:first-child", "text", {"一"}},
        {kPage, "i@css:body > i", "text", {"a", "b"}},
        {"<table><tr><td>a<td>b", "tr@css:td", "text", {"a", "b"}},
        {kPage, "a@json:$[1:]", "href", {"/2", ""}},
        // Steps that find nothing are passed over.
        {kPage, "b@css:i@css:u", "text", {"a", "b"}},
        {"<p>all", "b@css:u", "p@text", {"all"}},
        {kPage, "@match:absent", "text", {""}},
        {kPage, "i@js:return [...result, null]", "i@text", {"a", "b"}},
        {kPage, "h1", "@js:return result", {"<h1>第12章 开始</h1>"}},
        {kJson, "$.list&&$.gone&&$.one", "$.n", {"x", "y", "z"}},
        {kJson, "$.list[0]", "@match:\"v\":.*]", {R"("v":[1,2])"}},
        {kJson, "$.list[1]", "@js:return result.n", {"y"}},
    };
    for (const auto& c : cases) {
        // Gathered into one list, so that a missing or surplus element fails the comparison as
        // well as a wrong text.
        QStringList found;
        for (const RuleValue& element : elements(c.content, c.list)) found.append(text(element, c.field));
        EXPECT_EQ(found, c.texts) << c.list;
    }
}

TEST_F(AnalyzerManagerTest, ScriptsRemovedByTheHtmlKeywordAreGoneOnlyFromThatParse) {
    AnalyzerManager body = over(kPage);
    // Both parts of one rule share a parse: once the html keyword has taken the script out, the
    // second part finds none. The next rule on the same manager finds it again.
    EXPECT_EQ(text(body, u"li:has(script)@html&&script@text"_s), "二");
    EXPECT_EQ(text(body, u"script@text"_s), "ad()");

    AnalyzerManager entry = over(await(body.getElements(u"li"_s)).at(1));
    EXPECT_EQ(text(entry, u"//script/text()"_s), "ad()");
    // This call changes the entry's own tree, which the next rule reads again. The order of these
    // checks therefore matters.
    EXPECT_EQ(text(entry, u"html"_s), "二");
    // With the script gone, the text is "二" alone, the XPath part is empty, and the link has
    // become the last child of its li, so its href is found.
    EXPECT_EQ(text(entry, u"{{text}}|{{//script/text()}}|{{a:last-child@href}}"_s), "二||/2");
    EXPECT_EQ(text(body, u"script@text"_s), "ad()");
    // A newly fetched element has its script again, so the text includes "ad()".
    EXPECT_EQ(text(await(body.getElements(u"li"_s)).at(1), u"text"_s), "二ad()");
}

TEST_F(AnalyzerManagerTest, LogsAFailureAndGivesWhatItHas) {
    // Each step fails in its own way: a selector, path or pattern that cannot be read, a
    // replacement or match naming a group that cannot be used, or a script that throws.
    const QString failingSteps[] = {
        "@css:a[@text", "@xpath://a[", "@json:$[",  "@replace:(",  "@replace:a@@$1", "@replace:a(x)?@@$1",
        "@match:a@@x",  "@match:a@@1", "@server:(", "@regex:a##(", "@js:throw 1",
    };
    for (const QString& step : failingSteps) {
        debugLog().clear();
        // getString keeps the result of the steps before the failing one, whereas getStringList
        // gives an empty list.
        EXPECT_EQ(text(kPage, u"i@text"_s + step), "a  b") << step;
        EXPECT_EQ(texts(kPage, u"i@text"_s + step), QStringList()) << step;
        EXPECT_EQ(text(kPage, step), "") << step;
        // One error for each of the three calls above, which is why the log is cleared at the top
        // of the loop. The assertion also guards first() below against an empty list.
        ASSERT_EQ(debugLog().errors.size(), 3) << step;
        EXPECT_THAT(debugLog().errors.first().text.toStdString(), testing::MatchesRegex("\\[f\\].+\n.+"));
    }
    // Only the broken placeholder becomes empty; the rest of the rule is still filled in.
    EXPECT_EQ(text(kPage, u"<{{a[@text}}{{i@text}}>"_s), "<a  b>");
}

TEST_F(AnalyzerManagerTest, ListRulesLetFailuresPass) {
    // The path is well formed but selects attributes, which cannot serve as elements.
    EXPECT_THROW(elements(kPage, u"//a/@href"_s), TypeError);
    for (const char* rule : {"li@text", "$.count", "$.list&&$.name", "@js:return 1", "@js:throw 1"}) {
        EXPECT_THROW(elements(kJson, rule), Error) << rule;
    }
}

TEST_F(AnalyzerManagerTest, OnlyLargeContentLeavesTheCallingThread) {
    AnalyzerManager small = over(kPage);
    // Ready as soon as the call returns, without an await, so the work was done within the call.
    EXPECT_TRUE(small.getString(u"{{h1@text}}"_s, {}).isReady());

    AnalyzerManager large = over(kPage.repeated(500));
    auto task = large.getElements(u"li"_s);
    EXPECT_FALSE(task.isReady());
    // 500 copies of the page with three li each make 1500.
    EXPECT_EQ(await(std::move(task)).size(), 1500);
    // The selector fails away from the calling thread, and the exception must still arrive through
    // await().
    EXPECT_THROW(await(large.getElements(u"li["_s)), FormatError);
}

TEST_F(AnalyzerManagerTest, SurvivesHostileContent) {
    // Too deep to be read, and no text either.
    const QString nested = u"["_s.repeated(100'000) + u"]"_s.repeated(100'000);
    site_.siteName = u"深站"_s;
    EXPECT_EQ(thrownText([&] { text(nested, u"$[0]"_s); }), u"规则「深站」的 f JSON嵌套过深(超过 512 层)"_s);
    // The failure is thrown to the caller, and so must not be logged as well.
    EXPECT_EQ(debugLog().errors.size(), 0);
}

TEST_F(AnalyzerManagerTest, EndsTheCallNamedWhenAStepMeetsABound) {
    site_.siteName = u"慢站"_s;
    const QString backtracks = u"规则「慢站」的 f 正则表达式 /(a*)*b/ 回溯过多，已停止匹配"_s;
    // There is no b in the text, so the pattern `(a*)*b` tries the many ways of dividing 64
    // letters between its two loops before it could give up.
    const QString as = u"<i>"_s + u"a"_s.repeated(64) + u"</i>"_s;
    EXPECT_THAT(boundsMet(as, u":(a*)*b"_s), testing::Each(backtracks));
    EXPECT_EQ(thrownText([&] { text(as, u"i@text##(a*)*b"_s); }), backtracks);
    // Lowers the ceiling to 1 << 20 bytes, the "1 MB" of the messages below. It stays in force to
    // the end of the test, so the pattern checks come first.
    const LowParseCeiling ceiling(1 << 20);
    EXPECT_THAT(boundsMet(kPage.repeated(2'000), u"li"_s),
                testing::Each(u"规则「慢站」的 f 网页内容过大，解析需要超过 1 MB 内存"_s));
    // JSON past its bounds is no text to read as one, with or without its trailing commas.
    EXPECT_THAT(boundsMet(u"[%1 0,]"_s.arg(u"0,"_s.repeated(100'000)), u"$[*]"_s),
                testing::Each(u"规则「慢站」的 f JSON内容过大，解析需要超过 1 MB 内存"_s));
    EXPECT_EQ(debugLog().errors.size(), 0);
}

TEST_F(AnalyzerManagerTest, APatternThatBacktracksLeavesTheCallingThreadAndStopsWithIt) {
    const QString content = u"a"_s.repeated(64);
    AnalyzerManager patient = over(content);
    auto task = patient.getString(u":(a*)*b"_s, "f");
    // The content is only 64 characters long, so here it is the pattern and not the size that
    // keeps the call from finishing at once.
    EXPECT_FALSE(task.isReady());
    EXPECT_THROW(await(std::move(task)), LimitError);

    for (const QString& rule : {u":(a*)*b"_s, u"@server:(a*)*b"_s}) {
        // A new stop source for each rule, since a stop once requested cannot be taken back.
        std::stop_source page;
        AnalyzerManager left(content, engine_, site_, page.get_token());
        auto cancelled = left.getStringList(rule, "f");
        EXPECT_FALSE(cancelled.isReady()) << rule;
        // Requested while the match is still under way, so the call must end with CancelledError
        // rather than the LimitError that the patient call meets.
        page.request_stop();
        EXPECT_THROW(await(std::move(cancelled)), CancelledError) << rule;
    }
    // The same content with a harmless pattern still gives its result after the stopped matches.
    EXPECT_EQ(text(content, u":a+"_s), content);
}

}  // namespace
}  // namespace qoru
