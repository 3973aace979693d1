/*
 * Sends requests through a web view to a site run by the test itself, then compares both the
 * answer and what the site received. The fixture's helpers build on one another: start fills in
 * the options, fetch turns its response into text, and failure turns a thrown Error into its
 * message. A route has to be set before the request that needs it, and the recorded requests are
 * read afterwards. Replies held back by stall hang on one shared completer, which TearDown
 * completes. The closing test of post data uses neither the site nor a web view.
 */
#include "api/http/webview_request.h"

#include <QCoreApplication>
#include <QUrl>

#include "api/http/http_client.h"
#include "api/http/http_log.h"
#include "support/network.h"
#include "support/test_site.h"
#include "support/testing.h"
#include "support/tls_site.h"
#include "utils/async.h"
#include "utils/utils.h"
#include "web_view/webview_controller.h"

namespace qoru {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

class WebviewRequest : public testing::Test {
protected:
    WebviewRequest() { site.route("/page", SiteReply::html("<p>正文</p>")); }

    static QCoro::Task<HttpResponse> start(const QString& url, Json options, const HeaderFields& headers = {}) {
        // emplace leaves an existing key alone, so a test that passes its own webviewJsDelay keeps
        // it and the others do not wait. The assignment below replaces whatever was given. Its
        // false does not turn the web view off, since webviewText is still expected of such a
        // request.
        options.emplace("webviewJsDelay", 0);
        options["webview"] = false;
        return get(url, headers, {.webview = options});
    }

    QString fetch(const QString& path, const Json& options = {}, const HeaderFields& headers = {}) {
        return await(start(site.url(path), options, headers)).text();
    }

    // Catches Error alone, so an exception of another kind fails the test instead of passing for a
    // message. The text returned on success matches none of the expected messages and shows up in
    // the failed assertion.
    static std::string failure(const QString& url, const Json& options = {}, const HeaderFields& headers = {}) {
        try {
            await(start(url, options, headers));
        } catch (const Error& error) {
            return Utils::getExceptionMessage(error).toStdString();
        }
        return "no failure";
    }

    /// The same site as another host.
    QString otherHost(const QString& path) const { return site.url(path).replace("127.0.0.1", "localhost"); }

    void stall(const QString& path) {
        site.routeWaiting(path, [this](const SiteRequest&) { return never.future(); });
    }

    // Completing the held reply and then running the event loop lets stalled requests finish while
    // site still exists, as members are destroyed only after this.
    void TearDown() override {
        never.complete();
        QCoreApplication::processEvents();
    }

    // Declared before site and so destroyed after it: the handlers that stall puts into site reach
    // this member through the captured fixture.
    Completer<SiteReply> never;
    TestSite site;
};

TEST_F(WebviewRequest, GivesThePageAsItsScriptsLeftItAndAsksForNothingElse) {
    // The script has to get past an alert, an animation frame and a 50 ms timer before the text
    // appears. The 42 is computed, so the expected page can't be the source merely echoed, and 𠮷
    // takes two UTF-16 units, which a conversion by single units would break.
    site.route("/built", SiteReply::html(R"(<body><script>
        alert("no one is asked");
        requestAnimationFrame(() => setTimeout(() => document.body.innerHTML = "<i>第𠮷章" + 6 * 7 + "</i>", 50));
    </script>)"));
    // The log outlives a single request, and the exact comparison of its header fields below needs
    // it empty.
    httpLog().clear();

    // A delay of 3000 ms leaves ample time for the 50 ms timer; with the default of 0 the page
    // could be read before its script has changed it.
    const HttpResponse response = await(start(site.url("/built"), {{"webviewJsDelay", 3000}}, {{"X-Rule", "1"}}));

    EXPECT_EQ(response.webviewText, "<html><head></head><body><i>第𠮷章42</i></body></html>");
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(site.requests().size(), 1);
    EXPECT_THAT(httpLog().getUrls().toStdString(), HasSubstr("/built"));
    EXPECT_EQ(httpLog().requests, (QList<HeaderFields>{{{"X-Rule", "1"}}}));
    httpLog().clear(false);
}

TEST_F(WebviewRequest, ReadsEveryCharsetAsARequestOfTheProgramDoes) {
    startNetwork();
    const QByteArray utf16 = QByteArray::fromHex("fffe3c0070003e002d4e87653c002f0070003e00");
    // The charset comes from the header, from a meta tag or from the bytes themselves. In the last
    // case the UTF-8 byte order mark must win over a meta tag that says gbk.
    const struct {
        QByteArray body, contentType;
        QString text;
    } cases[] = {
        {"<p>\xA4\xA4\xA4\xE5</p>", "text/html; charset=big5", u"中文"_s},
        {"<meta charset=\"big5\"><p>\xA4\xA4\xA4\xE5</p>", "text/html", u"中文"_s},
        {"<p>\xCA\xE9</p>", "text/html; charset=cp936", u"书"_s},
        {"<p>\xCA\xE9</p>", "text/html; charset=euc-cn", u"书"_s},
        {"<p>\x93\xFA\x96\x7B\x8C\xEA</p>", "text/html; charset=shift_jis", u"日本語"_s},
        {"<p>\xBA\xB1\xA3\xBA\x81\x39\xEE\x39\x94\x39\xFC\x36\xA2\xE3</p>", "text/html; charset=gb18030",
         u"罕：㐀😀€"_s},
        {utf16, "text/html", u"中文"_s},
        {"\xEF\xBB\xBF<meta charset=\"gbk\"><p>中文</p>", "text/html", u"中文"_s},
    };
    for (const auto& c : cases) {
        site.route("/page", SiteReply::bytes(c.body, c.contentType));
        const QString paragraph = u"<p>"_s + c.text + u"</p>"_s;
        // The difference of the two addresses is the index of the case, printed when it fails.
        EXPECT_THAT(fetch("/page").toStdString(), HasSubstr(paragraph.toStdString())) << &c - cases;
        // The same page without webview options, so both ways of loading must agree on the text.
        EXPECT_THAT(await(get(site.url("/page"), {}, {})).text().toStdString(), HasSubstr(paragraph.toStdString()))
            << &c - cases;
    }
}

// A status of 403 does not throw here: the body is returned like that of any other page, so a
// verification page can be read.
TEST_F(WebviewRequest, AnErrorPageOfTheServerIsAPage) {
    SiteReply forbidden = SiteReply::html("<p>请验证</p>");
    forbidden.status = 403;
    site.route("/forbidden", forbidden);
    EXPECT_THAT(fetch("/forbidden").toStdString(), HasSubstr("请验证"));
}

TEST_F(WebviewRequest, PostsWithItsHeaderFields) {
    const HeaderFields headers{{"Content-Type", "application/json"},
                               {"Referer", site.url("/list?p=2")},
                               {"Cookie", "id=7; name=a=b"},
                               {"Accept-Language", "ja"},
                               {"Accept", "*/*"},
                               {"X-Token", "t"}};
    // These three describe the connection and the body, not the request's meaning. Taken
    // literally, a Content-Length of 1 would cut the body short, yet the whole JSON text is
    // expected below. The loop over headers leaves them out because their given values need not
    // arrive.
    HeaderFields withTransport = headers;
    withTransport.setAll({{"Connection", "keep-alive"}, {"Content-Length", "1"}, {"Host", "127.0.0.1"}});

    const FetchOptions options{.webview = {{"webview", true}, {"webviewJsDelay", 0}}};
    EXPECT_TRUE(await(post(site.url("/page?q=%B6%B7"), {{"k", "斗"}}, withTransport, options)).webviewText);
    // Neither referer belongs to the site's own host. Both requests must still go out as POST with
    // a null body, and the second referer arrives reduced from /list to its origin.
    for (const char* referer : {"https://secure.test/", "http://other.test/list"}) {
        await(post(site.url("/page"), nullptr, {{"Referer", referer}}, options));
    }

    ASSERT_EQ(site.requests().size(), 3);
    const SiteRequest sent = site.requests().first();
    EXPECT_EQ(sent.method, "POST");
    // The bytes B6 B7 are not valid UTF-8, so decoding and encoding the address again would change
    // them.
    EXPECT_EQ(sent.target, "/page?q=%B6%B7");
    EXPECT_EQ(sent.body, R"({"k":"斗"})");
    for (const auto& [name, value] : headers) EXPECT_EQ(sent.header(name.toUtf8()), value.toUtf8()) << name;
    EXPECT_THAT(sent.header("user-agent").value_or("").toStdString(), HasSubstr("Edg/100"));
    EXPECT_EQ(site.requests().last().method, "POST");
    EXPECT_EQ(site.requests().last().header("referer"), "http://other.test/");
}

TEST_F(WebviewRequest, RequestsAtOnceKeepTheirOwnUserAgents) {
    site.route("/agent", [](const SiteRequest& request) {
        SiteReply reply = SiteReply::bytes(request.header("user-agent").value_or(""), "text/plain");
        reply.headers.emplaceBack("Access-Control-Allow-Origin", "*");
        return reply;
    });
    // The request is synchronous, so the last expression can already join the agent the page sees
    // with the one the server received.
    const QString script =
        uR"(const request = new XMLHttpRequest;
        request.open("GET", "%1", false);
        request.send();
        navigator.userAgent + " " + request.responseText)"_s.arg(otherHost("/agent"));

    constexpr int kRequests = 6;
    std::vector<QCoro::Task<HttpResponse>> tasks;
    tasks.reserve(kRequests);
    for (int n = 0; n < kRequests; ++n) {
        // All tasks are started before the first is awaited, so the requests overlap. The quote in
        // each agent, such as A"0, checks that it is carried over unharmed.
        tasks.push_back(start(site.url("/page"), {{"webviewJs", script}}, {{"User-Agent", u"A\"%1"_s.arg(n)}}));
    }
    for (int n = 0; auto& task : tasks) EXPECT_EQ(await(std::move(task)).text(), u"A\"%1 A\"%1"_s.arg(n++));
    EXPECT_EQ(site.requestsTo("/agent").size(), kRequests);
}

TEST_F(WebviewRequest, TheScriptMustGiveAText) {
    EXPECT_EQ(fetch("/page", {{"webviewJs", "document.querySelector('p').textContent"}}), "正文");
    EXPECT_EQ(fetch("/page", {{"webviewJs", "''"}}), "");
    // One script yields undefined and the other throws, and both end in the same message. An empty
    // string, by contrast, is a valid text, while an array is a TypeError.
    for (const char* script : {"undefined", "missing()"}) {
        EXPECT_THAT(failure(site.url("/page"), {{"webviewJs", script}}), HasSubstr("错误:webviewJs脚本执行结果为空"));
    }
    EXPECT_THROW(fetch("/page", {{"webviewJs", "[1]"}}), TypeError);
}

TEST_F(WebviewRequest, SniffsAResourceOfAPageThatKeepsLoading) {
    // The image and the fetched resource get no reply, so an answer can only come from seeing the
    // address requested, not from a finished load.
    stall("/media/*");
    site.route("/player", SiteReply::html(R"(<img src="/media/ad.m3u8"><iframe src="/frame"></iframe>)"));
    site.route("/frame", SiteReply::html(R"(<script>fetch("/media/一.m3u8?t=a%2Fb")</script>)"));

    // /media/ad.m3u8 matches both patterns and is passed over; the request made inside the frame
    // is taken. The result is its address, with 一 percent-encoded and the existing %2F kept as it
    // was.
    EXPECT_EQ(fetch("/player", {{"sourceRegex", R"(\.m3u8)"}, {"notSourceRegex", "/ad"}}),
              site.url("/media/%E4%B8%80.m3u8?t=a%2Fb"));
}

TEST_F(WebviewRequest, CookiesOutliveARequestAndCredentialsStayWithTheirHost) {
    SiteReply visit = SiteReply::html("");
    visit.headers.emplaceBack("Set-Cookie", "visit=1; Path=/");
    site.route("/visit", visit);
    site.route("/away", SiteReply::redirect(otherHost("/page")));

    fetch("/visit");
    // The first hop must carry the stored visit=1 beside the given login=secret. The redirect
    // leads to the same server under another host name, where neither cookies nor Authorization
    // may follow, though the user agent stays the same.
    fetch("/away", {}, {{"Cookie", "login=secret"}, {"Authorization", "secret"}});

    const SiteRequest first = site.requestsTo("/away").at(0);
    EXPECT_THAT(first.header("cookie").value_or("").toStdString(),
                testing::AllOf(HasSubstr("visit=1"), HasSubstr("login=secret")));
    EXPECT_EQ(first.header("authorization"), "secret");
    const SiteRequest second = site.requestsTo("/page").at(0);
    EXPECT_EQ(second.header("cookie"), std::nullopt);
    EXPECT_EQ(second.header("authorization"), std::nullopt);
    EXPECT_EQ(second.header("user-agent"), first.header("user-agent"));
}

TEST_F(WebviewRequest, NamesAFailureToLoad) {
    site.route("/loop", SiteReply::redirect("/loop"));
    // The temporary site is destroyed at the end of this statement, so its address is left with no
    // server. The TlsSite below lives until its whole expression has been evaluated and can still
    // answer.
    const QString dead = TestSite().url("/");
    EXPECT_THAT(failure(dead), HasSubstr("连接出错!"));
    // Waiting for a matching resource must not hide that the page itself failed to load.
    EXPECT_THAT(failure(dead, {{"sourceRegex", "mp4"}}), HasSubstr("连接出错!"));
    EXPECT_THAT(failure(TlsSite().url("/")), HasSubstr("证书错误!"));
    EXPECT_THAT(failure(site.url("/loop")), HasSubstr("重定向"));
    EXPECT_THROW(fetch("/page", {}, {{"X-A", "1\r\nX-B: 2"}}), HttpError);
    EXPECT_THROW(fetch("/page", {{"webviewJsDelay", "5"}}), TypeError);
    EXPECT_THROW(fetch("/page", {{"sourceRegex", "("}}), FormatError);
    // Matched on the UI thread, so a pattern that backtracks is cut at once rather than after seconds.
    const QString as = u"/"_s + u"a"_s.repeated(64);
    site.route(as, SiteReply::html(""));
    EXPECT_THAT(failure(site.url(as), {{"sourceRegex", "(a*)*b"}}),
                HasSubstr("sourceRegex 或 notSourceRegex 回溯过多"));
}

TEST_F(WebviewRequest, ReadsNoLocalFile) {
    const QString file = QUrl::fromLocalFile(__FILE__).toString();
    site.route("/redirect", SiteReply::redirect(file));
    site.route("/script", SiteReply::html(u"<p>still here</p><script>location = '%1'</script>"_s.arg(file)));

    EXPECT_THROW(await(start(file, {})), HttpError);
    EXPECT_THROW(fetch("/redirect"), HttpError);
    // The delay of 300 ms gives the script's navigation time to take effect, so the text proves
    // that the page stayed where it was.
    EXPECT_EQ(fetch("/script", {{"webviewJs", "document.body.innerText"}, {"webviewJsDelay", 300}}), "still here");
}

TEST_F(WebviewRequest, APageThatNeverLoadsTimesOutAndFreesItsConnection) {
    stall("/page");
    EXPECT_THAT(failure(site.url("/page"), {{"webviewJsDelay", 14'999}}), HasSubstr("网络错误!加载超时"));
    // The connection may close a little after the error is reported, hence the wait.
    EXPECT_TRUE(waitUntil([&] { return site.openConnections() == 0; }));

    // The limit depends on the delay in two ways: 1 s gives 30 - 1 = 29 s, while 15 s and 40 s
    // give the delay plus 15 s.
    EXPECT_EQ(webviewTimeout(1s), 29s);
    EXPECT_EQ(webviewTimeout(15s), 30s);
    EXPECT_EQ(webviewTimeout(40s), 55s);
}

// A crash or a hang at exit fails the process.
TEST_F(WebviewRequest, TheProgramMayEndWhileAPageIsLoading) {
    stall("/page");
    // A static local is destroyed at process exit, after the test and its fixture are gone.
    static WebviewController outlivesTheApplication(WebViewKind::hidden);
    outlivesTheApplication.initialize();
    outlivesTheApplication.loadUrl(site.url("/page"));
    // Without this wait the test could end before the load has reached the server.
    EXPECT_TRUE(waitUntil([&] { return !site.requests().isEmpty(); }));
}

TEST(WebviewPostData, FollowsTheContentType) {
    const Json map = {{"q", "a b"}};
    const HeaderFields form{{"content-type", "application/x-www-form-urlencoded"}};
    const HeaderFields json{{"content-type", "application/ld+json"}};
    // No body at all is nullopt, which differs from the empty text that a map without a content
    // type gives below. A string is passed on unchanged, whatever the type.
    EXPECT_EQ(webviewPostData(nullptr, form), std::nullopt);
    EXPECT_EQ(webviewPostData("a=1", {}), "a=1");
    EXPECT_EQ(webviewPostData(map, json), R"({"q":"a b"})");
    EXPECT_EQ(webviewPostData(map, form), "q=a+b");
    EXPECT_EQ(webviewPostData(map, {}), "");
    EXPECT_THROW(webviewPostData(Json::array({1}), form), TypeError);
}

}  // namespace
}  // namespace qoru
