/*
 * Runs the app from search to shelf to reader against a test site, and checks what outlasts a
 * single reading: the place after a restart, and the update mark that opening a book takes away.
 * Each test adds the site's rule and picks a page mode before a book is opened. Polling stands
 * between input and checks, because searching, loading and page turns finish later.
 */
#include "database/favorite_manage.h"
#include "database/profile.h"
#include "database/site_rule_manage.h"
#include "page/novel/novel_page_provider.h"
#include "support/running_app.h"
#include "support/sample_books.h"
#include "support/sample_sites.h"

namespace qoru {
namespace {

// The first app reads to page 2 of the second chapter, and the second app must show that same page
// to the pixel.
TEST(Reading, GoesOnAtTheSamePageAfterARestart) {
    TestSite site;
    const sample::Book& book = sample::book(1);
    const auto openBook = [&](RunningApp& app) -> NovelPageProvider& {
        app.click("搜索");
        app.type(book.title.first(3));
        app.press(Qt::Key_Return);
        app.click(book.title);
        // Holds in the first run only. After the restart the book is already on the shelf, so
        // adding it is skipped.
        if (FavoriteManage::collection().ids().isEmpty()) {
            app.click("加入收藏");
            app.click("收藏");
        }
        app.click("打开");
        // Looks at the top page anew at each call, and is null until the reader is there.
        const auto reader = [&] { return app.navigator().top<NovelPageProvider>(); };
        // Throws because the lambda returns a reference, and a fatal gtest assertion needs a
        // function that returns void.
        if (!waitUntil([&] { return reader() && reader()->spans(); })) throw Error(u"the reader never opened"_s);
        return *reader();
    };
    QString label;
    QImage page;
    // Cuts off the picture at y 700, as the clock further down would differ between the two runs.
    const QRect aboveClock(0, 0, 1000, 700);
    {
        // The block ends this app before the next one is built, which makes it a restart.
        RunningApp app;
        await(SiteRuleManage::update(sample::addNovelSite(site)));
        Profile::instance().setNovelPageSwitch(qint64(PageSwitch::curl));
        NovelPageProvider& reader = openBook(app);
        // Goes on until the chapter index is at least 1 and the page at least 2. A first page
        // would prove little, since a lost position would show one too.
        while (reader.durChapterIndex() == 0 || reader.pageFlow()->currentPage() < 2) {
            app.press(Qt::Key_Right);
            // The next key waits until the chapter is loaded and the turn is over, so each press
            // counts as one turn.
            ASSERT_TRUE(waitUntil([&] { return !reader.isLoading() && reader.pageTurner()->isAtRest(); }));
        }
        label = u"2/%1"_s.arg(reader.pageFlow()->pageCount());
        page = app.screenshot(u"reading"_s).copy(aboveClock);
    }
    RunningApp app;
    openBook(app);
    // These titles count from 1, so title 2 belongs to chapter index 1.
    EXPECT_TRUE(app.sees(sample::chapterTitle(2)));
    EXPECT_TRUE(app.sees(label));
    EXPECT_EQ(app.screenshot().copy(aboveClock), page);
}

TEST(Reading, OpeningABookFromTheShelfIsSeeingItsUpdate) {
    TestSite site;
    const sample::Book& book = sample::book(1);
    RunningApp app;
    await(SiteRuleManage::update(sample::addNovelSite(site)));
    Profile::instance().setNovelPageSwitch(qint64(PageSwitch::cover));
    app.click("搜索");
    app.type(book.title.first(3));
    app.press(Qt::Key_Return);
    app.click(book.title);
    app.click("加入收藏");
    app.click("收藏");
    ASSERT_TRUE(waitUntil([] { return !FavoriteManage::collection().ids().isEmpty(); }));
    // Marks a copy of the stored entry as updated and writes it back, which stands in for the site
    // gaining a chapter.
    SearchItem item = *FavoriteManage::collection().all().at(0).searchItem;
    item.updateFlag = true;
    await(FavoriteManage::update(item));
    // Goes back to the first page of the stack. The limit of four keeps a page that does not close
    // from looping for ever.
    for (int back = 0; back < 4 && app.navigator().stack().size() > 1; ++back) {
        app.press(Qt::Key_Escape);
        app.settle();
    }
    app.click("收藏");
    ASSERT_TRUE(app.sees("更新"));
    app.screenshot(u"reading-shelf-update"_s);

    app.click(book.title);
    const auto reader = [&] { return app.navigator().top<NovelPageProvider>(); };
    // The first page shows while the rest of the chapter is still laid out; a key pressed then turns once it is.
    ASSERT_TRUE(waitUntil([&] { return reader() && reader()->spans(); }));
    app.press(Qt::Key_PageDown);
    ASSERT_TRUE(waitUntil([&] { return reader()->pageFlow()->currentPage() == 2; }));
    app.press(Qt::Key_Escape);
    EXPECT_TRUE(app.seesNo("更新"));
    // Only a page was turned, so the stored chapter is still the first one.
    EXPECT_EQ(FavoriteManage::collection().all().at(0).searchItem->durChapterIndex, 0);
    app.screenshot(u"reading-shelf-seen"_s);
}

}  // namespace
}  // namespace qoru
