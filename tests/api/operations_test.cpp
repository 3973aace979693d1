/*
 * Runs search, discover, detail, chapter and content of a site rule against a local test site, and
 * checks the data, the requests sent and the errors thrown. A test fills in the fixture's rule,
 * and api() builds a fresh object from it for each call, so changes count from the next call on.
 * Content and search tests mostly go through contentOf and firstTitle, which boil a result down to
 * plain texts. The numbered pages, each linking to its successor, make it visible which address
 * was really loaded. Tests that lower a limit do so through a local object.
 */
#include "api/api_from_rule.h"
#include "api/http/debug_log.h"
#include "api/request_template.h"
#include "api/script/script_error.h"
#include "support/library_fixture.h"
#include "support/low_parse_ceiling.h"
#include "support/low_script_limits.h"
#include "support/test_site.h"
#include "utils/cancellation.h"

namespace qoru {
namespace {

TEST(RequestTemplate, EscapesValuesOnlyInsideTheStringsOfASpec) {
    // The keyword holds quotes, a backslash and the name of another placeholder. It must neither
    // end the string it is put into nor have its own $pageIndex replaced in turn.
    const Placeholders values = {
        {"$keyWord", R"(a","x":"\$pageIndex)"}, {"$pageIndex", "2"}, {"$result", R"({"url":"u"})"}};
    // Inside a JSON string a value is escaped, so the keyword adds no field x. Outside it is
    // inserted as it stands: n becomes the number 2 and $result an object. In the third case the
    // string ends after an escaped backslash, and taking the quote for an escaped one would put
    // $result inside the string.
    const struct {
        QString text;
        bool trimmed;
        Json spec;
    } cases[] = {
        {" /s/$keyWord/$pageIndex$other", false, R"( /s/a","x":"\$pageIndex/2$other)"},
        {R"( {"url":"\"\\$keyWord","n":$pageIndex} )", true, {{"url", R"("\a","x":"\$pageIndex)"}, {"n", 2}}},
        {R"({"a":"\\","body":$result})", false, {{"a", "\\"}, {"body", {{"url", "u"}}}}},
        {"$result", false, {{"url", "u"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(requestSpecOf(c.text, values, c.trimmed), c.spec) << c.text;
    // Text that opens like an object but is no JSON is an error, not an address.
    EXPECT_THROW(requestSpecOf("{url}", values, false), FormatError);
}

class Operations : public LibraryTest {
protected:
    Operations() {
        rule.host = site.url();
        rule.siteType = SiteType::novel;
        site.route("/empty", SiteReply());
        site.route("/page*", [](const SiteRequest& request) {
            // Drops the five characters of /page, so /page7 answers with the paragraph 7 and a
            // link to /page8.
            const int number = request.path().sliced(5).toInt();
            return SiteReply::html(u"<p>%1</p><a href='/page%2'></a>"_s.arg(number).arg(number + 1));
        });
    }

    APIFromRule api() const { return APIFromRule(rule); }

    // Replaces the whole content rule and leaves the rest of rule as it is. Without a requestUrl
    // the given url is the page that is read. Absent data makes value() throw, so an empty list
    // here means that something ran and found nothing.
    QStringList contentOf(const ContentRule& content, const QString& url = "/page1") {
        rule.contentRule = content;
        return await(api().content({{"url", url}})).data.value();
    }

    QString firstTitle(const QString& keyword, int page) const {
        // An empty result reads as "nothing", which keeps it apart from an item whose title came
        // out as an empty string.
        return await(api().search(keyword, page)).data.value().value(0).name.value_or("nothing");
    }

    TestSite site;
    SiteRule rule;
};

TEST_F(Operations, TellHavingNothingToRunFromFindingNothing) {
    // This is no valid script, so a call that started an engine would fail here.
    rule.loadJs = "no engine may start";
    // Search without a rule has data, an empty list, whereas the other operations return no data
    // at all.
    EXPECT_TRUE(await(api().search("k")).data.value().isEmpty());
    EXPECT_FALSE(await(api().discover({}, SearchRule())).data);
    rule.discoverRules.emplace();  // As a rule without tabs is read.
    EXPECT_FALSE(await(api().discover({}, std::nullopt)).data);
    rule.discoverRules.reset();
    EXPECT_FALSE(await(api().detail({})).data);
    EXPECT_FALSE(await(api().chapter({})).data);
    EXPECT_FALSE(await(api().content({})).data);
    // A rule with a request but no field to extract is nothing to run either, and the check below
    // makes sure that no request was sent for it.
    rule.detailRule = {.requestUrl = "/page1"};
    EXPECT_FALSE(await(api().detail({})).data);
    EXPECT_TRUE(site.requests().isEmpty());

    rule.loadJs.reset();
    EXPECT_EQ(jsonEncode(await(api().detail({{"debug", true}})).data.value().toJson()),
              R"({"desc":null,"tags":null,"chapter":null,"author":null,"cover":null,"detailUrl":""})");
    rule.detailRule = {.desc = "p@text", .url = "a@href"};
    EXPECT_EQ(await(api().detail({{"detailUrl", "/page1"}})).data.value().detailUrl, std::nullopt);
    EXPECT_FALSE(await(api().detail({{"detailUrl", "/empty"}})).data);

    // The script would yield one item if it were run, so the empty list shows that an empty body
    // ends the search before it.
    rule.searchRule = {.requestUrl = "/empty", .list = "@js:return [1]"};
    const auto noBody = await(api().search("k"));
    EXPECT_TRUE(noBody.data.value().isEmpty());
    EXPECT_FALSE(noBody.page);
}

TEST_F(Operations, ShowScriptsTheCallAndThePage) {
    site.route("/moved", SiteReply::redirect("/page7"));
    // %1 here and %2 in the keyword are placeholders to QString::arg, so they would be lost if
    // either text were passed through it as a pattern.
    rule.httpHeaders = R"({"x-a": "%1"})";
    // The placeholders in a script's result are filled in afterwards and the spaces round it
    // removed: filter v and page 3 give /moved?v3.
    rule.searchRule = {.requestUrl = "@js:return ' $host/moved?' + params.filters.f + '$pageIndex '",
                       .list =
                           "@js:return [[params.keyWord, config.httpHeaders['x-a'], params.request.url,"
                           "params.response.statusCode, params.response.body == result].join('\\n ')]",
                       .title = "@js:return result",
                       .cover = R"(@js:return '/c.png,{"Referer": "/"}')",
                       .detailUrl = "@js:return '/b/1  more'"};
    const auto result = await(api().search("\"%2", 3, "params.filters = {f: 'v'};"));
    const SearchItem item = result.data.value().value(0);
    // The line breaks of the joined title each become one wide space. The script sees the address
    // after the redirect, /page7, while searchUrl below keeps the one that was asked for.
    EXPECT_EQ(item.name, "\"%2　%1　" + site.url("/page7") + "　200　true");
    // The address is cut at the first space, so "/b/1  more" leaves /b/1. The cover is made
    // absolute and keeps the header object that follows its comma.
    EXPECT_EQ(item.url, "/b/1");
    EXPECT_EQ(item.cover, site.url("/c.png") + R"(,{"Referer": "/"})");
    EXPECT_EQ(item.searchUrl, site.url("/moved?v3"));
    EXPECT_EQ(result.page.value().request()["headers"]["x-a"], "%1");

    // Here result is the address of the item, the same as params.queryInfo.url, which gives
    // /page1?/page1. moreKeys reaches the script as its original text, not as an object.
    EXPECT_EQ(contentOf({.requestUrl = "@js:return result + '?' + params.queryInfo.url",
                         .content = "@js:return [params.request.url, config.moreKeys]",
                         .moreKeys = R"({"k": 1})"}),
              (QStringList{site.url("/page1?/page1"), R"({"k": 1})"}));
}

TEST_F(Operations, TakeTheRulesHeadersAsDataAndNameThemWhenTheyAreNoObject) {
    rule.searchRule = {.requestUrl = "/page1",
                       .list = "@js:return [Object.keys(config.httpHeaders).join() + ' ' + config.httpHeaders['x-a']]",
                       .title = "@js:return result"};
    // As code, the first member would set the object's prototype instead of being a field.
    rule.httpHeaders = R"({"__proto__": "p", "x-a": "\"; //"})";
    EXPECT_EQ(firstTitle("k", 1), "__proto__,x-a \"; //");
    EXPECT_EQ(site.requests().last().header("x-a"), "\"; //");

    // No JSON, JSON that is no object, and an object in single quotes, which only JavaScript would
    // accept. The blank text below counts as having no header fields.
    for (const char* headers : {"User-Agent: a", "[1]", "{'x-a': 1}"}) {
        rule.httpHeaders = headers;
        EXPECT_EQ(thrownText([&] { firstTitle("k", 1); }), "请求头 (httpHeaders) 必须是 JSON 对象") << headers;
    }
    rule.httpHeaders = "  ";
    EXPECT_NO_THROW(firstTitle("k", 1));
}

TEST_F(Operations, OnlyDiscoverReadsARedirectThatWasNotFollowed) {
    site.route("/moved", SiteReply{302, {{"Location", "/page1"}}, "body"});
    rule.searchRule = {.requestUrl = R"({"url": "/moved", "forbidRedirect": true})",
                       .list = "@js:return [result + params.response.headers.location + params.tabIndex]",
                       .title = "@js:return result"};
    rule.discoverRules = {{.searchRule = rule.searchRule}};
    // Search gives the script an empty result for the 302, though its Location can be read, and
    // has no tabIndex. Discover passes the body on: body, /page1 and tab 0 join to body/page10.
    EXPECT_EQ(firstTitle("k", 1), "/page1undefined");
    EXPECT_EQ(await(api().discover({}, rule.searchRule)).data.value().value(0).name, "body/page10");
}

TEST_F(Operations, SeeEveryValueOfARepeatedHeaderButReadNoBodyOfTwoTypes) {
    site.route("/cookies", SiteReply{200, {{"Set-Cookie", "a=1"}, {"Set-Cookie", "b=2"}}, "<p>x</p>"});
    const QByteArray html = "text/html; charset=utf-8";
    site.route("/same", SiteReply{200, {{"Content-Type", html}, {"Content-Type", html}}, "<p>书</p>"});
    // Two equal content types are harmless, as the case above shows, but two charsets leave no
    // single way to decode the body, so reading it throws.
    site.route("/types",
               SiteReply{200, {{"Content-Type", html}, {"Content-Type", "text/html; charset=gbk"}}, "<p>x</p>"});
    rule.searchRule = {.requestUrl = "/cookies",
                       .list = "@js:return [params.response.headers['set-cookie']]",
                       .title = "@js:return result"};
    EXPECT_EQ(firstTitle("k", 1), "a=1b=2");
    rule.searchRule = {.requestUrl = "/same", .list = "p", .title = "text"};
    EXPECT_EQ(firstTitle("k", 1), "书");
    rule.searchRule->requestUrl = "/types";
    EXPECT_THROW(firstTitle("k", 1), FormatError);
}

TEST_F(Operations, SearchKeepsTheNextPageForEachRuleAndKeyword) {
    rule.searchRule = {.requestUrl = "/page$keyWord$pageIndex", .list = "p", .title = "text", .nextUrl = "a@href"};
    // Nothing is stored yet, so page 5 comes from the template, /page15, and its link to /page16
    // is kept. That is why page 2 of the same keyword gives 16 and not 12. The keyword 2 in
    // between does not disturb it, and page 1 starts over at /page11.
    EXPECT_EQ(firstTitle("1", 5), "15");
    EXPECT_EQ(firstTitle("2", 1), "21");
    EXPECT_EQ(firstTitle("1", 2), "16");
    EXPECT_EQ(firstTitle("1", 3), "17");
    EXPECT_EQ(firstTitle("1", 1), "11");
    rule.siteId = "another";
    // Under the other siteId the link to /page22 stored for this keyword does not apply, so the
    // template gives /page29.
    EXPECT_EQ(firstTitle("2", 9), "29");
}

TEST_F(Operations, PagingEnds) {
    // Every numbered page has a link, so only maxPage ends the first case. In the fourth,
    // $pageIndex in the next address already means the coming page: on page 1 it gives /page2. In
    // the sixth, page 2 leads back to /page1, whose text was already read there. The last reads 1
    // twice because the address is new, then stops when both address and text repeat.
    const struct {
        QString nextUrl, moreKeys;
        QStringList texts;
    } cases[] = {
        {"a@href", R"({"maxPage": 3})", {"1", "2", "3"}},
        {"a@href", R"({"maxPage": 0})", {}},
        {"", "", {"1"}},
        {"@js:return params.pageIndex < 2 ? '/page$pageIndex' : '/empty'", "", {"1", "2"}},
        {"@js:return 'null'", "", {"1"}},
        {"@js:return '/page' + (params.pageIndex % 2 + 1)", "", {"1", "2"}},
        {"@js:return '/page1?other'", "", {"1", "1"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(contentOf({.content = "p@text", .nextUrl = c.nextUrl, .moreKeys = c.moreKeys}), c.texts) << c.nextUrl;
    }

    int served = 0;
    // One address that answers 1, 2, 3, 3: a repeated address alone does not end paging, but the
    // repeated 3 does.
    site.route("/feed", [&](const SiteRequest&) { return SiteReply::html(QString::number(std::min(++served, 3))); });
    EXPECT_EQ(contentOf({.content = "text", .nextUrl = "@js:return '/feed'"}, "/feed"), (QStringList{"1", "2", "3"}));
    // With null as the address, equal texts do not end paging; it goes on until the script gives
    // an empty one on page 4.
    EXPECT_EQ(
        contentOf({.content = "@js:return params.pageIndex < 4 ? 'x' : ''", .nextUrl = "@js:return 'null'"}, "null"),
        (QStringList{"x", "x", "x"}));
}

TEST_F(Operations, APictureSiteNeverAnswersWithABareAddress) {
    site.route("/address", SiteReply::html("https://a.test/v"));
    EXPECT_EQ(contentOf({}, "/address"), QStringList{"https://a.test/v"});
    rule.siteType = SiteType::manga;
    // The text that a novel site returns as content is dropped for a manga site, leaving an empty
    // list.
    EXPECT_EQ(contentOf({}, "/address"), QStringList());
}

TEST_F(Operations, ARoadWithoutChaptersHidesTheRoadsAfterIt) {
    // The third of the four roads is empty. Reading stops there, so c is missing from the
    // chapters, yet maxRoadCount still counts all four. Road indexes start at 0, which makes the
    // second road 1/1.
    site.route("/roads", SiteReply::html("<ul><li>a</ul><ul><li>b</ul><ul></ul><ul><li>c</ul>"));
    rule.chapterRule = {
        .list = "li", .title = "text", .roads = "ul", .roadName = "@js:return '$roadIndex/' + params.roadIndex"};
    const auto chapters = await(api().chapter({{"detailUrl", "/roads"}})).data.value();
    ASSERT_EQ(chapters.size(), 2);
    EXPECT_EQ(chapters[1].roadName, "1/1");
    EXPECT_EQ(chapters[1].maxRoadCount, 4);
}

TEST_F(Operations, ChapterFieldsReachScriptsInTheirOrderWhetherOrNotTheyWait) {
    site.route("/chapters", SiteReply::html("<ul><li><a href='/1'>a</a></li><li><a href='/2'>b</a></li></ul>"));
    // Each run appends its letter to params.seen, which all chapters share, and returns the
    // letters so far. The results thus record the order of the scripts: u before t without roads,
    // giving /1u, ut, /2utu, utut, and t before u with them.
    const QString mark = "@js:params.seen = (params.seen || '') + '%1'; return %2 + params.seen";
    const struct {
        std::optional<QString> roads;
        QStringList urls, times;
    } cases[] = {
        {std::nullopt, {"/1u", "/2utu"}, {"ut", "utut"}},
        {"ul", {"/1tu", "/2tutu"}, {"t", "tut"}},
    };
    for (const auto& c : cases) {
        rule.chapterRule = {.list = "li",
                            .title = "a@text",
                            .url = "a@href" + mark.arg("u", "result"),
                            .updateTime = mark.arg("t", "''"),
                            .roads = c.roads};
        const auto chapters = await(api().chapter({{"detailUrl", "/chapters"}})).data.value();
        QStringList titles, urls, times;
        for (const ChapterItem& chapter : chapters) {
            titles.append(chapter.name.value());
            urls.append(chapter.url.value());
            times.append(chapter.time.value());
        }
        EXPECT_EQ(titles, (QStringList{"a", "b"}));
        EXPECT_EQ(urls, c.urls);
        EXPECT_EQ(times, c.times);
    }
}

TEST_F(Operations, FailWithAnythingButAFieldRule) {
    rule.searchRule = {.requestUrl = "/page1", .list = "p", .title = "@js:missing()"};
    debugLog().clear();
    // The error of a field rule is not thrown: the title is empty, and the cause is found in the
    // log, opened for this call.
    debugLog().open = true;
    EXPECT_EQ(firstTitle("k", 1), "");
    debugLog().open = false;
    EXPECT_TRUE(debugLog().errors.value(0).text.startsWith("[searchRule.title]ReferenceError"));

    EXPECT_THROW(await(api().search("k", 1, "broken(")), ScriptError);
    rule.discoverRules = {{.name = "no rule"}};
    // A tab that has a name but no search rule can't be run.
    EXPECT_THROW(await(api().discover({}, std::nullopt)), TypeError);
    EXPECT_THROW(contentOf({.requestUrl = "@js:missing()"}), ScriptError);
    EXPECT_THROW(contentOf({}, "/missing"), HttpError);
    EXPECT_THROW(contentOf({.moreKeys = "[]"}), TypeError);
    EXPECT_THROW(contentOf({.moreKeys = R"({"maxPage": "2"})"}), TypeError);
    rule.searchRule = {.requestUrl = site.url("/page1"), .list = "p@text"};
    EXPECT_THROW(firstTitle("k", 1), FormatError);
    rule.searchRule->list = "p";
    // The request address is already absolute, yet a rule without a host is refused.
    rule.host.reset();
    EXPECT_THROW(firstTitle("k", 1), TypeError);
}

TEST_F(Operations, EndWithTheMessageOfAScriptThatMeetsItsLimits) {
    // Holds the lowered limits for the rest of this test.
    const LowScriptLimits limits;
    rule.siteName = "慢站";
    const QString endless = "@js:for (;;);";
    // Unlike an ordinary error in a field, a script stopped by its limit ends the whole operation,
    // even in title. The message names the site and the step that was running.
    const struct {
        SearchRule search;
        const char* step;
    } cases[] = {
        {{.requestUrl = endless}, "searchRule.requestUrl"},
        {{.requestUrl = "/page1", .list = endless}, "searchRule.list"},
        {{.requestUrl = "/page1", .list = "p", .title = endless, .cover = "@js:return 'never asked'"},
         "searchRule.title"},
    };
    for (const auto& c : cases) {
        rule.searchRule = c.search;
        EXPECT_EQ(thrownText([&] { firstTitle("k", 1); }),
                  u"规则「慢站」的 %1 脚本运行超过 0.3 秒，已停止"_s.arg(c.step));
    }
    EXPECT_EQ(thrownText([&] { contentOf({.requestUrl = "/page1", .content = "p@text", .nextUrl = endless}); }),
              u"规则「慢站」的 contentRule.nextUrl 脚本运行超过 0.3 秒，已停止"_s);
    // A script that was stopped must not spoil the next call, which runs under the same limits.
    rule.searchRule = {.requestUrl = "/page1", .list = "p", .title = "@js:return result + '!'"};
    EXPECT_EQ(firstTitle("k", 1), "<p>1</p>!");
}

TEST_F(Operations, EndWithTheMessageOfAStepThatMeetsABound) {
    rule.siteName = "大站";
    site.route("/as", SiteReply::html(u"<p>%1</p>"_s.arg(u"a"_s.repeated(64))));
    // The part after ## is a regular expression. On 64 letters without a b it backtracks until it
    // is stopped, and that ends the search instead of leaving the title empty.
    rule.searchRule = {.requestUrl = "/as", .list = "body", .title = "p@text##(a*)*b"};
    EXPECT_EQ(thrownText([&] { firstTitle("k", 1); }),
              u"规则「大站」的 searchRule.title 正则表达式 /(a*)*b/ 回溯过多，已停止匹配"_s);

    // 1 << 20 is 1,048,576 bytes, the 1 MB of the messages. The ceiling is on what parsing needs,
    // not on the size of the body: the JSON below has only about 200,000 characters and still
    // exceeds it.
    const LowParseCeiling ceiling(1 << 20);
    site.route("/large", SiteReply::html(u"<p>字</p>"_s.repeated(100'000)));
    EXPECT_EQ(thrownText([&] { contentOf({.content = "p@text"}, "/large"); }),
              u"规则「大站」的 contentRule.content 网页内容过大，解析需要超过 1 MB 内存"_s);
    site.route("/large.json", SiteReply::json(u"{\"p\": [%1 0]}"_s.arg(u"0,"_s.repeated(100'000))));
    EXPECT_EQ(thrownText([&] { contentOf({.content = "$.p[*]"}, "/large.json"); }),
              u"规则「大站」的 contentRule.content JSON内容过大，解析需要超过 1 MB 内存"_s);
    // A small page still parses under the same ceiling, so the earlier failures used none of it
    // up.
    EXPECT_EQ(contentOf({.content = "p@text"}), QStringList{"1"});
}

TEST_F(Operations, EndWhenCancelledWhateverTheyWaitFor) {
    const Completer<SiteReply> held;
    site.routeWaiting("/held", [held](const SiteRequest&) { return held.future(); });
    // The request to /page9 tells the test that the script has started; after it the loop would
    // not end by itself.
    const QString endless = "@js:tools.http.get('/page9'); for (;;);";
    const struct {
        ContentRule content;
        QString awaited;
    } cases[] = {
        {{.requestUrl = "/held"}, "/held"},
        {{.requestUrl = endless}, "/page9"},
        {{.requestUrl = "/page1", .content = "p@text", .nextUrl = endless}, "/page9"},
    };
    for (const auto& c : cases) {
        // Two cases wait for /page9, so a request left from the round before would end the wait
        // too early.
        site.forgetRequests();
        rule.contentRule = c.content;
        auto page = std::make_unique<Canceller>();
        // The APIFromRule is a temporary that is gone after this statement, while the task it
        // started goes on.
        auto running = APIFromRule(rule, page->token()).content({});
        ASSERT_TRUE(waitUntil([&] { return !site.requestsTo(c.awaited).isEmpty(); }));
        // Destroying the Canceller is what cancels; nothing else is called on it.
        page.reset();
        EXPECT_THROW(await(std::move(running)), CancelledError);
    }
    // Lets the reply held since the first case go, then checks that the fixture's rule still works
    // after three cancelled runs.
    held.complete(SiteReply());
    EXPECT_EQ(contentOf({.content = "p@text"}), QStringList{"1"});
}

}  // namespace
}  // namespace qoru
