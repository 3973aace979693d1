/*
 * Works the detail page through its window, by clicks, keys and visible texts, and then checks the
 * shared item, the shelf and the route. The fixture stores a rule, opens one item in a window of
 * its own and replaces the readers with stub routes, while the edit pages are real. The last test
 * runs the whole application against two demo sites, from a global search over shelving a hit to
 * changing its source. Writes to the shelf are asynchronous, so several checks first wait for the
 * stored value.
 */
#include <QDesktopServices>

#include "database/app_data_unique_mange.h"
#include "database/favorite_manage.h"
#include "database/site_rule_manage.h"
#include "page/detail/detail_controller.h"
#include "page/detail/edit_detail_controller.h"
#include "page/edit_input/edit_rule_input_controller.h"
#include "platform/desktop.h"
#include "support/books.h"
#include "support/demo_sites.h"
#include "support/library_fixture.h"
#include "support/page_window.h"
#include "support/running_app.h"
#include "support/sample_sites.h"
#include "support/test_site.h"

namespace qoru {
namespace {

// Takes the place of the system's handler for http and file addresses and records them, so nothing
// is launched. Qt calls the handler by the name "open", which is why that method must be
// invokable. The destructor withdraws the handler, as Qt must not keep calling an object that is
// gone.
class Browser : public QObject {
    Q_OBJECT

public:
    Browser() {
        for (const char* scheme : {"http", "file"}) QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~Browser() override {
        for (const char* scheme : {"http", "file"}) QDesktopServices::unsetUrlHandler(scheme);
    }

    Q_INVOKABLE void open(const QUrl& url) { opened.append(url.toString()); }

    QStringList opened;
};

class DetailPage : public LibraryTest {
protected:
    // Expects that the test has called open(), since the window does not exist before. Pages are
    // closed while their window lives, and the window goes before the library does.
    void TearDown() override {
        await(window->navigator.closeAll());
        window.reset();
        LibraryTest::TearDown();
    }

    // Stores the rule before the page opens, because the page looks it up by the item's site id.
    // The returned pointer is the one the page works on, so later changes show through it. The
    // present time keeps chapters the item already has from counting as stale.
    std::shared_ptr<SearchItem> open(const SiteRule& rule, SearchItem item) {
        await(SiteRuleManage::update(rule));
        item.siteId = rule.siteId;
        item.siteType = rule.siteType;
        item.updateTime = nowMilliseconds();
        auto shared = std::make_shared<SearchItem>(item);
        window.emplace(stubRoutes({"/video", "/empty", "/discover/searchOnSite"},
                                  {route<DetailController>("/detail"), route<EditDetailController>("/detail/edit"),
                                   route<EditRuleInputController>("/manageSite/editSite/editInput")}));
        window->navigator.open("/detail", RouteArguments("searchItem", shared));
        return shared;
    }

    void choose(const char* entry) {
        window->click("更多");
        window->click(entry);
    }

    // Leaving the editor with Escape hands the text back, so there is no separate step to save.
    void edit(const QString& caption, const QString& text) {
        window->click("edit " + caption);
        window->fill("editor", text);
        window->press(Qt::Key_Escape);
    }

    std::optional<PageWindow> window;
};

TEST_F(DetailPage, EditsAFavoriteAndOpensOnlyWebAddresses) {
    SearchItem favorite = book(1);
    // Markup has to appear as plain characters, and the no-break space has to survive a visit to
    // the editor.
    favorite.description = "<b>不是粗体</b>\u00a0也不是标记";
    const auto item = open({.siteName = "站", .host = "http://a.test", .siteType = SiteType::novel}, favorite);
    await(FavoriteManage::update(*item));
    Browser browser;
    // The original address must be that of the book, not this one.
    item->chapterUrl = "http://a.test/b/1/chapters?page=7";  // The last page of a long list.
    choose("原始网址");
    EXPECT_THAT(browser.opened, testing::ElementsAre("http://a.test/b/1"));

    choose("编辑信息");
    edit("名称(name)", "新书名");
    // The blank part between the bars is dropped, which leaves the two tags checked below.
    edit("分类(tags)", "武侠| |长篇");
    edit("详情地址(detailUrl)", "file:///etc/passwd");
    // The description is opened and left untouched, to show that this alone changes nothing.
    window->click("edit 简介(desc)");
    window->screenshots("edit_input");
    window->press(Qt::Key_Escape);
    window->screenshots("edit_detail");
    window->press(Qt::Key_Escape);
    EXPECT_TRUE(window->sees("站 - 新书名"));
    EXPECT_TRUE(window->seesPart("<b>不是粗体</b>"));
    EXPECT_EQ(item->description, favorite.description);
    // The entry is found under the new address once it is stored. A count of one shows that it
    // moved and was not added a second time.
    ASSERT_TRUE(waitUntil([&] { return FavoriteManage::isFavorite(*item).has_value(); }));
    EXPECT_EQ(FavoriteManage::collection().ids().size(), 1);
    EXPECT_EQ(FavoriteManage::isFavorite(*item)->searchItem->tags, QStringList({"武侠", "长篇"}));

    choose("原始网址");
    EXPECT_TRUE(window->sees("错误 无法打开该地址"));
    // Browser also handles file addresses, so a launch would have raised the count to 2.
    EXPECT_EQ(browser.opened.size(), 1);

    window->rightClick("长篇");
    EXPECT_EQ(clipboardText(), "长篇");
    window->click("新书名");
    // With the whole title selected, the context menu offers a search for it, and the search page
    // receives the text as an argument.
    window->press(Qt::Key_A, Qt::ControlModifier);
    window->rightClick("新书名");
    window->click("搜索「新书名」");
    EXPECT_EQ(window->navigator.currentArguments().required<QString>("searchKeyWord"), "新书名");
}

TEST_F(DetailPage, WhatTheUserEditedStaysWhenTheSiteIsAskedAgain) {
    TestSite site;
    // Both texts differ from the shelved and the edited ones, so whichever source wins can be told
    // apart.
    site.route("/b/1", SiteReply::html("<p>站的简介</p><i>站的作者</i>"));
    SiteRule rule{.siteName = "站", .siteId = "site", .host = site.url(), .siteType = SiteType::novel};
    rule.detailRule = {.author = "i@text", .desc = "p@text"};
    SearchItem favorite = book(1);
    favorite.description = "旧简介";
    favorite.author = {"旧作者"};
    const auto item = open(rule, favorite);
    await(FavoriteManage::update(*item));

    choose("编辑信息");
    edit("简介(desc)", "我写的简介");
    edit("作者(author)", "我");
    window->press(Qt::Key_Escape);
    const auto stored = [&] { return *FavoriteManage::isFavorite(*item).value().searchItem; };
    // The author is edited last, so its arrival on the shelf is what the test waits for before it
    // refreshes.
    ASSERT_TRUE(waitUntil([&] { return stored().author == QStringList{"我"}; }));
    choose("刷新");
    // Seeing a request first keeps the next wait from passing before the refresh has started.
    ASSERT_TRUE(waitUntil([&] { return !site.requests().isEmpty(); }));
    ASSERT_TRUE(waitUntil([&] { return !window->navigator.top<DetailController>()->detailLoading(); }));
    EXPECT_TRUE(window->seesPart("我写的简介"));
    EXPECT_TRUE(window->seesNo("站的简介"));
    window->screenshots("detail-after-refresh");
    EXPECT_EQ(stored().description, "我写的简介");
    EXPECT_EQ(stored().author, QStringList{"我"});
}

TEST_F(DetailPage, TheDrawerOpensAtTheCurrentChapterAndSwitchesRoads) {
    QList<ChapterItem> episodes;
    for (int index = 0; index < 200; ++index) {
        // Names repeat on both roads: index 0 and index 100 are both 第1集, so only the road tells
        // them apart.
        episodes.append({.name = u"第%1集"_s.arg(index % 100 + 1),
                         .roadName = index < 100 ? "主线" : "备用",
                         .roadIndex = index / 100,
                         .maxRoadCount = 2});
    }
    SearchItem video = book(1);
    video.chapters = episodes;
    // Index 150 is row 50 of the second road, which the drawer numbers 51. The heading counts that
    // road's 100 episodes, not all 200.
    video.durChapterIndex = 150;
    const auto item = open({.siteName = "站", .siteType = SiteType::video}, video);
    EXPECT_TRUE(window->sees("播放"));
    EXPECT_TRUE(window->sees("目录(100)"));

    window->click("查看所有章节");
    EXPECT_TRUE(window->sees("51- 第51集"));
    window->screenshots("detail_drawer");
    window->click("备用(100)");
    window->click("主线(100)");
    window->click("2- 第2集");
    EXPECT_EQ(window->navigator.currentRoute(), "/video");
    // Row 1 of the first road is index 1. Had the road not been switched, the same row would have
    // given 101.
    EXPECT_EQ(item->durChapterIndex, 1);
}

TEST_F(DetailPage, AnItemThatNoReaderShowsSaysSoAndLeadsBack) {
    // No reader is known for type 7, so the page leads to /empty, and going back returns to the
    // detail.
    open({.siteName = "站", .siteType = 7}, book(1));
    window->click("打开");
    EXPECT_EQ(window->navigator.currentRoute(), "/empty");
    EXPECT_TRUE(window->sees("无法打开这类站点"));
    window->screenshots("unknown-site-type");
    window->click({"返回", 1});
    EXPECT_EQ(window->navigator.currentRoute(), "/detail");
}

// Follows one book through the running application. Both sites carry the same title, so it can be
// shelved from one and moved to the other.
TEST(Browse, SearchesAllSitesShelvesAHitAndChangesItsSource) {
    TestSite site;
    RunningApp app;
    sample::addDemoSites(site);
    const QList rules{sample::addNovelSite(site), sample::addApiSite(site)};
    await(SiteRuleManage::updateAll(rules));
    await(AppDataUniqueMange::addFavoriteGroup("在读"));
    const QString title = sample::book(1).title;

    app.click("搜索");
    app.type("没有的书");
    app.press(Qt::Key_Return);
    EXPECT_TRUE(app.sees("没有搜索结果"));
    app.screenshots("global_search_empty");
    // The field is found by the text it holds, here the previous search.
    app.fill("没有的书", "青石镇");
    EXPECT_TRUE(app.sees("最近搜索"));
    app.press(Qt::Key_Return);
    EXPECT_TRUE(app.sees(*rules[0].siteName) && app.sees(*rules[1].siteName));
    app.screenshots("global_search");
    app.click("搜索选项");
    app.click("显示类型");
    app.click("网格四列");
    app.press(Qt::Key_Escape);
    // In the grid the results no longer stand under the names of their sites.
    EXPECT_TRUE(app.seesNo(*rules[0].siteName));

    app.click(title);
    app.click("查看所有章节");
    EXPECT_TRUE(app.sees("1- " + sample::chapterTitle(1)));
    app.press(Qt::Key_Escape);
    app.screenshots("detail");
    app.wheel(20);
    app.screenshots("detail_scrolled");
    app.click("加入收藏");
    app.click("+ 新建分组");
    app.type("武侠");
    app.press(Qt::Key_Return);
    app.click("武侠");
    app.screenshots("detail_groups");
    app.click("收藏");
    ASSERT_TRUE(app.sees("移出收藏"));
    // Either site may have supplied the hit that was clicked, so the target of the change is
    // worked out from the shelf.
    const bool onFirst = FavoriteManage::collection().all().at(0).searchItem->siteId == rules[0].siteId;
    const SiteRule& other = rules[onFirst ? 1 : 0];

    app.click("更多");
    app.click("换源");
    EXPECT_TRUE(app.sees(*other.siteName));
    // Taken before the end of the search is awaited, then compared with the place afterwards.
    const int hitAt = app.centreOf(title).y();
    EXPECT_TRUE(app.sees("搜索完成"));
    EXPECT_EQ(app.centreOf(title).y(), hitAt) << "nothing moves under the pointer when the search ends";
    app.screenshots("change_source");
    app.click(title);
    EXPECT_TRUE(app.sees(*other.siteName + " - " + title));
    EXPECT_TRUE(app.sees("移出收藏"));
    const QList<FavoriteItem> shelf = FavoriteManage::collection().all();
    // The change replaces the entry: there is still one, now with the other site's id and chapters
    // but the same group.
    ASSERT_EQ(shelf.size(), 1);
    EXPECT_EQ(shelf[0].searchItem->siteId, other.siteId);
    EXPECT_EQ(shelf[0].searchItem->group, "武侠");
    EXPECT_EQ(shelf[0].searchItem->chaptersCount, sample::kChapterCount);
}

}  // namespace
}  // namespace qoru

#include "detail_page_test.moc"
