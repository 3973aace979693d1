/*
 * Opens chapters as web documents in a real window, fed by a local HTTP site, and asks the loaded
 * document by script what it shows. One table test covers the step before that, where a chapter's
 * content becomes either an address to load or HTML to display. The other tests prepare the site's
 * rule, routes and chapter contents, open the page, then wait in pageSays until the document has
 * settled. Only after that wait do they read the requests that the site recorded or the favourites
 * in the database.
 */
#include "api/http/http_client.h"
#include "database/favorite_manage.h"
#include "database/history_manage.h"
#include "page/rss/rss_controller.h"
#include "support/chapter_site.h"
#include "support/library_fixture.h"
#include "support/page_text.h"
#include "support/page_window.h"
#include "support/sample_art.h"
#include "support/sample_pictures.h"
#include "support/sample_sites.h"

namespace qoru {
namespace {

TEST(WebChapter, TellsAddressesFromDocuments) {
    SiteRule rule;
    rule.host = "https://a.test";
    const struct {
        // An empty htmlEnd matches any html, as right(0) is empty, so those rows check the address
        // alone.
        QStringList content;
        QString url, htmlEnd;
    } cases[] = {
        {{}, "https://a.test/c/1", ""},
        {{"null"}, "https://a.test/c/1", ""},
        {{" https://b.test/p?q=1\n"}, "https://b.test/p?q=1", ""},
        {{"//b.test/p"}, "https://b.test/p", ""},
        {{"/p"}, "https://a.test/p", ""},
        {{"https://b.test is down"}, "", "<p>https://b.test is down</p>"},
        {{"一", "二"}, "", "<p>一</p><p>二</p>"},
        {{"<html>whole"}, "", R"(<base href="https://a.test/c/1"><html>whole)"},
    };
    for (const auto& c : cases) {
        const WebChapter chapter = WebChapter::of(c.content, "/c/1", rule);
        EXPECT_EQ(chapter.url, c.url);
        EXPECT_EQ(chapter.html.right(c.htmlEnd.size()), c.htmlEnd);
    }

    // Empty content falls back to the chapter's own address, as the first row shows, but
    // "about:blank" is none that can be loaded.
    EXPECT_THROW(WebChapter::of({}, "about:blank", rule), Error);
    // The same empty content and "/c/1" gave an address above. Once the rule says how to cut out
    // the content, finding none is an error.
    rule.contentRule = {.content = "article@html"};
    EXPECT_THROW(WebChapter::of({}, "/c/1", rule), Error);
}

class Rss : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        site.emplace(SiteType::rss);
        window.emplace(std::vector{route<RssController>("/rss")});
    }

    // The page saves its progress while closing, so closing is awaited before the window and then
    // the library go.
    void TearDown() override {
        await(window->navigator.closeAll());
        window.reset();
        LibraryTest::TearDown();
    }

    // The task ends when the page closes. A QCoro task starts at once, so a test that drops the
    // result still opens the page.
    QCoro::Task<> open() { return window->navigator.toNamed("/rss", site->readerArguments()); }

    // Takes a JavaScript expression and evaluates it again at each poll, so it must change
    // nothing. The script runs only once the chapters are ready and no page is loading. An
    // RssController has to be on top.
    bool pageSays(const QString& condition) {
        RssController& page = *window->navigator.top<RssController>();
        return waitUntil([&] {
            return page.reader()->chapters()->isReady() && !page.pageLoading() &&
                   await(page.webview()->executeScript(condition)) == true;
        });
    }

    // A failed ASSERT in here ends this helper but not its caller, so the callers do nothing after
    // it.
    void expectEveryKindOfPageReadable(bool dark);

    // Optional so that both are built after LibraryTest::SetUp and the window can go before
    // LibraryTest::TearDown.
    std::optional<ChapterSite> site;
    std::optional<PageWindow> window;
};

TEST_F(Rss, ShowsDocumentsOfAnySizeAndLinkedPagesAndSavesOnlyTheFavorite) {
    site->rule.httpHeaders = R"({"User-Agent": "Rule/1"})";
    // Starts with the flag raised, so that the end of the test can see reading lower it.
    site->item->updateFlag = true;
    await(FavoriteManage::update(*site->item));
    // The chapter's relative 'a.png' resolves to this path. The width of 40 proves that the
    // picture was loaded and decoded.
    site->route("/b/1/a.png", SiteReply::bytes(samplePicture({40, 30}), "image/png"));
    site->route("/page", SiteReply::html("<title>linked</title>"));
    site->serve(0, {"<h1>100% \"标题\" #1</h1>", "<img src='a.png'><script>ran = true</script>"});
    // Each of the 400,000 characters takes three bytes in UTF-8, 1.2 MB in all. The text is
    // hidden, so the check below uses textContent, which counts hidden text too.
    site->serve(1, {"<p hidden>" + QString(400'000, u'长') + "</p>"});
    site->serve(2, {site->url("/page")});

    auto closed = open();
    ASSERT_TRUE(pageSays(R"(window.ran && document.images[0].naturalWidth == 40 &&
                            document.querySelector('h1').innerText == '100% "标题" #1')"));
    window->click("下一章");
    ASSERT_TRUE(pageSays("document.body.textContent.length == 400000"));
    window->click("下一章");
    ASSERT_TRUE(pageSays("document.title == 'linked'"));
    // The rule's headers must go with a picture inside a built document as well as with a linked
    // page.
    for (const char* path : {"/b/1/a.png", "/page"})
        EXPECT_EQ(site->requestsTo(path).at(0).header("user-agent"), "Rule/1");
    const auto favorite = [] { return *FavoriteManage::collection().all().at(0).searchItem; };
    // Still raised at the third chapter: progress is written on closing, not on turning chapters.
    EXPECT_TRUE(favorite().updateFlag);

    window->press(Qt::Key_Escape);
    await(std::move(closed));
    EXPECT_EQ(favorite().durChapterIndex, 2);
    EXPECT_FALSE(favorite().updateFlag);
    EXPECT_TRUE(HistoryManage::collection().all().isEmpty());
}

TEST_F(Rss, APageGoesWithTheRulesFieldsAndItsLoginStaysOnItsHost) {
    site->rule.httpHeaders = R"({"Cookie": "sid=1", "Authorization": "Bearer t", "X-Rule": "1"})";
    site->route("/page", SiteReply::html("<title>linked</title><a href='/next'>next</a>"));
    site->route("/next", SiteReply::html("<title>next</title>"));
    // The same server under another host name, which makes it a foreign host for cookies and
    // logins.
    const QString elsewhere = site->url("/page").replace("127.0.0.1", "localhost");
    site->serve(0, {site->url("/page")});
    site->serve(1, {elsewhere});

    open();
    ASSERT_TRUE(pageSays("document.title == 'linked'"));
    const SiteRequest page = site->requestsTo("/page").at(0);
    EXPECT_EQ(page.header("cookie"), "sid=1");
    EXPECT_EQ(page.header("authorization"), "Bearer t");
    EXPECT_EQ(page.header("x-rule"), "1");
    EXPECT_EQ(page.header("user-agent"), kDefaultUserAgent.toUtf8());
    // The login is the engine's cookie now, for the site's other pages too.
    await(window->navigator.top<RssController>()->webview()->executeScript("document.links[0].click()"));
    ASSERT_TRUE(pageSays("document.title == 'next'"));
    EXPECT_EQ(site->requestsTo("/next").at(0).header("cookie"), "sid=1");

    window->click("下一章");
    // Waiting for the second request makes last() below the one sent to the other host.
    ASSERT_TRUE(waitUntil([&] { return site->requestsTo("/page").size() == 2; }));
    ASSERT_TRUE(pageSays("document.title == 'linked'"));
    const SiteRequest other = site->requestsTo("/page").last();
    EXPECT_EQ(other.header("cookie"), std::nullopt);
    EXPECT_EQ(other.header("authorization"), std::nullopt);
    EXPECT_EQ(other.header("x-rule"), "1");
}

TEST_F(Rss, AnEmptyChapterAndADeadPageCanBeTriedAgain) {
    site->serve(0, {});
    open();
    ASSERT_TRUE(window->sees("本章没有内容"));

    // The temporary site is gone at the end of this statement, so nothing answers at its address
    // any more.
    const QString dead = TestSite().url("/page");
    site->serve(0, {dead});
    window->click("重试");
    ASSERT_TRUE(window->seesPart("无法连接到网站"));
    window->screenshots("rss-failed");

    // The content changes between two clicks on retry, so retrying must fetch the chapter again
    // and not just reload the dead address.
    site->serve(0, {"回来了"});
    window->click("重试");
    EXPECT_TRUE(pageSays("document.body.innerText == '回来了'"));
}

TEST_F(Rss, ReadsTheSampleSite) {
    sample::addPictures(*site);
    site->adopt(sample::addWebPageSite(*site), "/web/book?id=3");
    open();
    // With no image yet, "?." gives undefined, which is not above 0, so the wait goes on. The
    // absent nav shows that only the chapter's part of the page was kept.
    ASSERT_TRUE(pageSays("document.images[0]?.naturalWidth > 0 && !document.querySelector('nav')"));
    EXPECT_TRUE(window->sees("1/45"));
    window->screenshots("rss");
}

// The engine keeps the colour scheme that it started with, so light and dark are a test each.
void Rss::expectEveryKindOfPageReadable(bool dark) {
    window->setDark(dark);
    const struct {
        const char* kind;
        QString text, content;
    } pages[] = {
        {"a chapter built from content", "白纸黑字", "白纸黑字"},
        {"a page with its own background", "白底黑字", "<html><body style='background: #fff; color: #000'><p>白底黑字"},
        {"a page with a dark style of its own", "黑底白字",
         "<html><meta name='color-scheme' content='dark'><body style='background: #222; color: #eee'><p>黑底白字"},
    };
    for (int index = 0; index < std::ssize(pages); ++index) site->serve(index, {pages[index].content});
    open();
    // Looked up once and used for all three pages, so turning chapters must keep the same view.
    const Webview& view = *window->window().findChild<Webview*>();
    for (int index = 0; index < std::ssize(pages); ++index) {
        if (index > 0) window->click("下一章");
        const auto& page = pages[index];
        // Each page has a paragraph, so its text is what tells the new chapter from the previous
        // one.
        ASSERT_TRUE(pageSays(u"document.querySelector('p')?.innerText == '%1'"_s.arg(page.text))) << page.kind;
        Legibility seen;
        // The script can see the document before it is painted, so screenshots are taken until the
        // text stands out.
        EXPECT_TRUE(waitUntil([&] {
            const std::optional<QRect> place = placeOfText(view, "p");
            seen = place ? legibilityOf(window->screenshot(), *place) : Legibility{};
            return seen.contrast > kReadable;
        })) << page.kind
            << ": contrast " << seen.contrast << " on " << seen.background;
        // Only the chapter built from content follows the theme. The second page, for one, stays
        // white in the dark as well.
        if (index == 0) {
            EXPECT_EQ(seen.background < 0.5, dark) << "the chapter is not drawn in the theme's colours";
        }
        window->screenshot(u"rss-%1-%2"_s.arg(dark ? "dark" : "light").arg(index));
    }
}

TEST_F(Rss, EveryKindOfPageIsReadableInLight) {
    expectEveryKindOfPageReadable(false);
}

TEST_F(Rss, EveryKindOfPageIsReadableInDark) {
    expectEveryKindOfPageReadable(true);
}

TEST_F(Rss, WithoutAContentRuleItOpensTheChaptersOwnPage) {
    // Without the rule, the address of the chapter itself is loaded, the fallback in the first row
    // of the WebChapter table.
    site->rule.contentRule.reset();
    site->storeRule();
    site->route(ChapterSite::pathOf(0), SiteReply::html("<title>own</title>"));
    open();
    EXPECT_TRUE(pageSays("document.title == 'own'"));
}

}  // namespace
}  // namespace qoru
