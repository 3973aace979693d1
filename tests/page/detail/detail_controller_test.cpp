/*
 * Drives the controller of the detail page against a local test site and checks what ends up on
 * the item, on the shelf, in the chapter cache and in the toasts. A stored rule and a served page
 * decide what the site answers. open() puts an item on the page and keeps the shared pointer, and
 * the tests then act through the controller and close stubbed routes with a result. Loading and
 * storing are asynchronous, so checks follow a waitUntil or an await. Two tests without the
 * fixture cover the age of chapter lists and the split of chapters into roads.
 */
#include "page/detail/detail_controller.h"

#include <QDir>

#include "database/app_data_unique_mange.h"
#include "database/cache_data_item_manage.h"
#include "database/data_base_utils.h"
#include "database/favorite_manage.h"
#include "database/site_rule_manage.h"
#include "page/common/item_loading.h"
#include "page/common/item_opening.h"
#include "page/common/manage_group_controller.h"
#include "page/detail/edit_detail_controller.h"
#include "platform/directories.h"
#include "support/books.h"
#include "support/library_fixture.h"
#include "support/stub_routes.h"
#include "support/test_site.h"
#include "utils/json.h"

namespace qoru {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// In milliseconds, the unit of updateTime, so twelve of them make 43,200,000.
constexpr qint64 kHour = 3'600'000;

class Detail : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        rule = addRule("site");
        serve("/b/1", 5);
    }

    void TearDown() override {
        await(navigator.closeAll());
        // Deletions posted by the closed pages wait in the event queue. Sending them here ends
        // those objects before the base class takes the library down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LibraryTest::TearDown();
    }

    // Stores a rule that uses one text as both site name and site id. The author script returns
    // two spaces and a line break between its names, which the page has to split into three
    // authors. With urlRule the detail page also yields the address for the chapter list. Calling
    // this again with the same id replaces the rule.
    SiteRule addRule(const QString& siteId, const std::optional<QString>& urlRule = {}) {
        SiteRule added{.siteName = siteId, .siteId = siteId, .host = site.url(), .siteType = SiteType::novel};
        added.detailRule = {.author = "@js:return '甲  乙\\n丙'", .desc = "p@text", .url = urlRule};
        if (urlRule) added.detailRule->requestUrl = "$result";
        added.chapterRule = {.list = "li", .title = "a@text", .url = "a@href"};
        await(SiteRuleManage::update(added));
        return added;
    }

    void serve(const QString& path, int chapterCount) {
        QString page = "<p>简介</p><link href=/real>";
        // The first arg() fills %1 and the second fills both places of %2, so chapter 3 of /b/1
        // links to /b/1/3 and is named 第3章. A count of 0 gives a page without chapters.
        for (int i = 1; i <= chapterCount; ++i) page += u"<li><a href=%1/%2>第%2章</a>"_s.arg(path).arg(i);
        site.route(path, SiteReply::html(page));
    }

    /// A favorite of the group 甲 with ten fresh chapters, read up to the eighth, whose first is cached.
    SearchItem shelve(const QString& siteId = "site") {
        SearchItem favorite = book(1, 10);
        favorite.siteId = siteId;
        favorite.author = {"作者"};
        favorite.description = "旧简介";
        favorite.group = "甲";
        favorite.durChapterIndex = 7;
        favorite.durContentIndex = 500;
        // The present time makes the ten chapters count as fresh, so opening this favorite does
        // not fetch the list. Tests that need a fetch set updateTime back or call refreshItem().
        favorite.updateTime = favorite.lastReadTime = nowMilliseconds();
        await(FavoriteManage::update(favorite));
        await(CacheDataItemManage::update({siteId, "/b/1", 0, 0, "[]"}));
        return favorite;
    }

    // Opens the page on a shared copy of the item and returns once the detail has loaded. Tests
    // watch the page's changes through `item`, and `closed` finishes when the route is closed. The
    // reference is valid only while the page is open.
    DetailController& open(const SearchItem& opened) {
        item = std::make_shared<SearchItem>(opened);
        closed = navigator.toNamed("/detail", RouteArguments("searchItem", item));
        auto* const page = navigator.top<DetailController>();
        EXPECT_TRUE(waitUntil([page] { return !page->detailLoading(); }));
        return *page;
    }

    // Starts the toggle without awaiting it, since the task ends only after the dialog is
    // answered. It throws because a gtest ASSERT cannot be used in a function that returns a
    // value.
    ManageGroupController& openGroups(DetailController& page) {
        toggled = page.favorite()->toggleFavorite();
        if (!waitUntil([&] { return navigator.top<ManageGroupController>(); })) throw Error("no dialog");
        return *navigator.top<ManageGroupController>();
    }

    // A search result as a site would list it, with no progress, group or chapters. By default it
    // has the same site and address as the favorite from shelve(), so the page treats the two as
    // one item.
    static SearchItem hit(const QString& siteId = "site", const QString& url = "/b/1") {
        return {"书1", siteId, siteId, SiteType::novel, url};
    }

    static qsizetype cached() { return CacheDataItemManage::collection().ids().size(); }

    TestSite site;
    SiteRule rule;
    ToastSpy toasts;
    // No /video route is registered here, which the test of the missing reader relies on.
    Navigator navigator{stubRoutes({"/novel", "/empty", "/detail/changeSource", "/manageSite/editSite/editInput"},
                                   {route<DetailController>("/detail"), route<EditDetailController>("/detail/edit")})};
    std::shared_ptr<SearchItem> item;
    // Both tasks are declared after the navigator, so they are destroyed before it.
    std::optional<QCoro::Task<>> closed;
    std::optional<QCoro::Task<>> toggled;
};

// The limit itself is already stale, while one minute less, 43,140,000 ms, is still fresh. The
// minute leaves room for the time that passes between setting updateTime and checking it. A time
// in the future, an empty list and an item without a set age are stale too.
TEST(ItemLoading, AChapterListIsReusedForTwelveHours) {
    const struct {
        std::optional<qint64> age;
        int chapters;
        bool stale;
    } cases[] = {
        {12 * kHour - 60'000, 1, false}, {12 * kHour, 1, true}, {-kHour, 1, true}, {0, 0, true}, {{}, 1, true}};
    for (const auto& c : cases) {
        SearchItem item = book(1, c.chapters);
        if (c.age) item.updateTime = nowMilliseconds() - *c.age;
        EXPECT_EQ(isNeedUpdate(item), c.stale) << c.age.value_or(-1);
    }
}

TEST_F(Detail, AHitThatNamesItsLatestChapterFetchesTheListOnlyForTheDrawer) {
    SearchItem found = hit();
    found.lastChapter = "终章";
    DetailController& page = open(found);
    ASSERT_TRUE(waitUntil([&] { return page.description() == "简介"; }));
    EXPECT_THAT(page.authors(), ElementsAre("甲", "乙", "丙"));
    // No count in the heading shows that the list has not been fetched, and the latest chapter
    // comes from the hit. After the drawer opens, the five served chapters replace both.
    EXPECT_EQ(page.chaptersHeading() + page.latestChapter(), "目录更至：终章");

    page.openDrawer();
    ASSERT_TRUE(waitUntil([&] { return !page.chapterLoading(); }));
    EXPECT_EQ(page.chaptersHeading() + page.latestChapter(), "目录(5)更至：第5章");

    // The item already stands at chapter 0, so opening it keeps the position 500. Moving to
    // chapter 3 starts that chapter at 0.
    item->durContentIndex = 500;
    page.openChapter(0);
    EXPECT_EQ(navigator.currentRoute(), "/novel");
    EXPECT_EQ(item->durContentIndex, 500);
    navigator.back();
    page.openChapter(3);
    EXPECT_EQ(item->durChapterIndex, 3);
    EXPECT_EQ(item->durContentIndex, 0);
    EXPECT_THAT(toasts.messages, IsEmpty());
}

TEST_F(Detail, TheListWaitsForTheAddressThatTheDetailGivesAndTheFavoriteMovesThere) {
    // The served page links to /real, so this rule makes the detail move the address from /b/1 to
    // /real.
    addRule("site", "link@href");
    serve("/real", 12);
    SearchItem favorite = shelve();
    // A time just after the epoch makes the shelved list stale and forces a fetch.
    favorite.updateTime = 1;
    await(FavoriteManage::update(favorite));

    // The count tells which list was used: 12 is /real, 5 would be the old address and 10 the
    // chapters already shelved.
    EXPECT_EQ(open(hit()).chaptersHeading(), "目录(12)");
    const QList<FavoriteItem> shelf = FavoriteManage::collection().all();
    ASSERT_EQ(shelf.size(), 1);
    EXPECT_TRUE(shelf[0].searchItem->url->endsWith("/real"));
    EXPECT_EQ(shelf[0].searchItem->durChapterIndex, 7);
    EXPECT_TRUE(navigator.top<DetailController>()->favorite()->isFavorite());
}

TEST_F(Detail, AListAskedForBeforeTheAddressChangedIsAskedForAgain) {
    serve("/real", 12);
    const auto found = std::make_shared<SearchItem>(hit());
    auto fetching = refreshChapters(rule, found);
    // The address changes while the first request is still pending. The answer with five chapters
    // no longer belongs to the item, so the result has to be the twelve from /real.
    found->url = "/real";
    EXPECT_TRUE(await(std::move(fetching)));
    EXPECT_EQ(found->chaptersCount, 12);
}

TEST_F(Detail, AFailureOrAMissingRuleIsToldAndLeavesNoSpinner) {
    SearchItem favorite = shelve();
    site.route("/b/1", SiteReply{.status = 500});
    DetailController& page = open(favorite);
    page.refreshItem();
    // The list and the detail fail separately, and either message may come first, so the texts are
    // joined before they are searched.
    ASSERT_TRUE(waitUntil([&] { return toasts.messages.size() == 2 && !page.detailLoading(); }));
    EXPECT_TRUE(toasts.messages.join("").contains("加载目录") && toasts.messages.join("").contains("加载详情"));
    // A failed refresh keeps the ten chapters the item had.
    EXPECT_EQ(page.chaptersHeading(), "目录(10)");
    page.close();

    toasts.messages.clear();
    // No rule is stored under this id. Opening the page gives the first message and the four
    // actions below give one each.
    DetailController& orphan = open(hit("deleted"));
    orphan.open();
    orphan.searchOnSite("词");
    orphan.openAddress();
    await(orphan.favorite()->toggleFavorite());
    EXPECT_THAT(toasts.messages,
                ElementsAre("规则不存在,获取详情失败", "规则不存在", "规则不存在", "规则不存在", "规则不存在"));
    EXPECT_FALSE(orphan.chapterLoading());
}

TEST_F(Detail, OpeningAReaderFromAHitKeepsTheFavoritesProgressAndSurvivesAMissingReader) {
    shelve();
    const auto found = std::make_shared<SearchItem>(hit());
    openContent(navigator, rule, found);
    EXPECT_EQ(navigator.currentRoute(), "/novel");
    // The hit had no progress, so index 7 and the group were taken over from the shelved favorite
    // with the same address.
    EXPECT_EQ(found->durChapterIndex, 7);
    EXPECT_EQ(found->group, "甲");

    rule.siteType = 5;
    openContent(navigator, rule, found);
    EXPECT_EQ(navigator.currentRoute(), "/empty");
    rule.siteType = SiteType::video;
    // With no /video route the navigation fails. The task must end normally and leave one toast,
    // not throw.
    await(openContent(navigator, rule, found));
    EXPECT_EQ(toasts.messages.size(), 1);
}

TEST_F(Detail, AChangeOfSourceIsAllOrNothing) {
    DetailController& page = open(shelve());
    const Json before = item->toJson();
    addRule("other");
    serve("/empty", 0);
    site.route("/broken", SiteReply{.status = 500});

    // The three picks fail in different ways: no rule, a list with no chapters, and a status of
    // 500. After each one the item, the shelf, the title and the cache must be as before.
    for (const SearchItem& picked : {hit("deleted"), hit("other", "/empty"), hit("other", "/broken")}) {
        // Without clearing, the wait below would be satisfied by the message of the previous
        // round.
        toasts.messages.clear();
        page.changeSource();
        navigator.top()->closeWith(picked);
        ASSERT_TRUE(waitUntil([&] { return toasts.messages.join("").contains("换源失败!"); }));
        EXPECT_EQ(item->toJson(), before);
        EXPECT_EQ(FavoriteManage::backup().json, Json::array({before}));
        EXPECT_EQ(page.title(), "site - 书1");
        EXPECT_EQ(cached(), 1);
    }

    serve("/short", 4);
    page.changeSource();
    navigator.top()->closeWith(hit("other", "/short"));
    ASSERT_TRUE(waitUntil([&] { return page.title() == "other - 书1"; }));
    const QList<FavoriteItem> shelf = FavoriteManage::collection().all();
    ASSERT_EQ(shelf.size(), 1);
    const SearchItem& moved = *shelf[0].searchItem;
    EXPECT_TRUE(moved.isSameItem(hit("other", "/short")));
    EXPECT_EQ(moved.group, "甲");
    // Index 7 does not exist in a list of four, so the progress falls back to the last chapter,
    // while the position in it stays at 500.
    EXPECT_EQ(moved.durChapter, "第4章");
    EXPECT_EQ(moved.durContentIndex, 500);
    EXPECT_EQ(moved.description, "简介");
    EXPECT_TRUE(page.favorite()->isFavorite());
    // The cached chapter belonged to the old source and goes with it.
    EXPECT_EQ(cached(), 0);
}

TEST_F(Detail, WhatTheUserSetStaysThroughEveryRefreshAndChangeOfSource) {
    // With these two the site offers a cover and tags as well, so a refresh has a value for each
    // of the edited fields except the name.
    rule.detailRule->cover = "link@href";
    rule.detailRule->tags = "p@text";
    await(SiteRuleManage::update(rule));
    DetailController& page = open(shelve());
    page.edit();
    ASSERT_TRUE(waitUntil([&] { return navigator.top<EditDetailController>(); }));
    EditDetailController& editing = *navigator.top<EditDetailController>();
    const std::pair<int, QString> edits[] = {
        {0, "我改的书名"}, {2, "/my.jpg"}, {3, "我写的简介"}, {4, "我的|标签"}, {5, "我"}};
    for (const auto& [row, text] : edits) {
        editing.fields()->edit(row);
        ASSERT_TRUE(waitUntil([&] { return navigator.currentRoute() == "/manageSite/editSite/editInput"; }));
        navigator.top()->closeWith(text);
    }
    // Joins the five editable fields into one text, with "-" for a missing one, so that a single
    // comparison covers them.
    const auto set = [](const SearchItem& at) {
        return QStringList{at.name.value_or("-"), at.cover.value_or("-"), at.description.value_or("-"),
                           at.tags.value_or(QStringList()).join('|'), at.author.value_or(QStringList()).join('|')}
            .join(' ');
    };
    const QString expected = "我改的书名 /my.jpg 我写的简介 我的|标签 我";
    // Returns a copy, because the list it reads from is temporary.
    const auto stored = [] { return *FavoriteManage::collection().all().value(0).searchItem; };
    ASSERT_TRUE(waitUntil([&] { return set(stored()) == expected; }));
    editing.close();

    // Counting requests first keeps the wait from passing before the refresh has begun.
    const qsizetype asked = site.requests().size();
    page.refreshItem();
    ASSERT_TRUE(waitUntil([&] { return site.requests().size() > asked && !page.detailLoading(); }));
    // Lets queued writes finish, so that a late overwrite of the shelf would be seen below.
    await(DataBaseUtils::database().afterWrites([] {}));
    EXPECT_EQ(set(*item), expected);
    EXPECT_EQ(set(stored()), expected);

    addRule("other");
    serve("/short", 4);
    page.changeSource();
    navigator.top()->closeWith(hit("other", "/short"));
    ASSERT_TRUE(waitUntil([&] { return page.title() == "other - 我改的书名"; }));
    EXPECT_EQ(set(*item), expected);
    EXPECT_EQ(set(stored()), expected);
    // The site's own name is kept beside the edited one.
    EXPECT_EQ(item->nameOnSite(), "书1");
    EXPECT_THAT(toasts.messages, IsEmpty());
}

TEST_F(Detail, ClosingWhileRequestsRunChangesAndSaysNothing) {
    const SearchItem favorite = shelve();
    addRule("other");
    const Completer<SiteReply> held;
    site.routeWaiting("/*", [&](const SiteRequest&) { return held.future(); });
    // Replaces the immediate answer that SetUp gave this path. The page still opens, because a
    // fresh favorite does not wait for the site.
    site.routeWaiting("/b/1", [&](const SiteRequest&) { return held.future(); });

    QPointer page = &open(favorite);
    page->refreshItem();
    page->changeSource();
    navigator.top()->closeWith(hit("other", "/slow"));
    // Refresh and change of source together have four requests waiting when the page closes.
    ASSERT_TRUE(waitUntil([&] { return site.requests().size() == 4; }));
    page->close();
    ASSERT_TRUE(waitUntil([&] {
        // Deferred deletion is pushed on by hand until the QPointer is empty, so the replies
        // arrive after the page is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !page;
    }));
    held.complete(SiteReply::html("<p>新<li><a href=/1>新</a>"));
    // One more request to the same site gives the released replies time to arrive. Had any of them
    // been stored, the new text or the single chapter would show on the shelf.
    ASSERT_TRUE(await(fetchChapters(rule, favorite)));
    await(DataBaseUtils::database().afterWrites([] {}));
    EXPECT_EQ(FavoriteManage::backup().json, Json::array({favorite.toJson()}));
    EXPECT_THAT(toasts.messages, IsEmpty());
}

TEST_F(Detail, OnlyAnItemThatIsNotKeptLosesItsCacheOnClosing) {
    const QString audioCache = temporaryDirectory() + "/audioCache";
    QDir().mkpath(audioCache);
    // The item is still a favorite on closing, so its cached chapter and the audio directory stay.
    open(shelve()).close();
    await(std::move(*closed));
    EXPECT_EQ(cached(), 1);
    EXPECT_TRUE(QDir(audioCache).exists());

    DetailController& page = open(hit());
    // The hit stands for the same shelved book. Once it is off the shelf, closing the page clears
    // both caches.
    openGroups(page).unfavorite();
    await(std::move(*toggled));
    page.close();
    await(std::move(*closed));
    EXPECT_EQ(cached(), 0);
    EXPECT_FALSE(QDir(audioCache).exists());
}

TEST_F(Detail, ALocalBookLosesItsChaptersOnlyWhenTakenOffTheShelf) {
    const SearchItem local = shelve(kLocalBookSiteId);
    DetailController& page = open(local);
    page.tooggleEnableUpdates(true);
    page.deleteCache();
    ASSERT_TRUE(waitUntil([&] { return toasts.messages.size() == 2; }));
    EXPECT_THAT(toasts.messages, ElementsAre("嘿兄弟!本地收藏不能更新", "清理完成"));
    // Empties the shelf without going through the page's button. Closing must then leave the local
    // chapters alone, as the count of 1 shows.
    await(FavoriteManage::clear());
    page.close();
    await(std::move(*closed));
    EXPECT_EQ(cached(), 1);

    await(FavoriteManage::update(local));
    openGroups(open(local)).unfavorite();
    // The page is not closed by hand here: taking a local book off the shelf through the dialog
    // ends the page as well.
    await(std::move(*closed));
    EXPECT_EQ(cached(), 0);
}

TEST_F(Detail, GroupsKeepTheirOrderAndAllButtonsOfAnItemAgree) {
    SearchItem favorite = book(1);
    favorite.group = "A|B";
    DetailController& page = open(favorite);
    // A second button on the same item, which has to follow what the first one does.
    const FavoriteToggle inReader(page, item);

    ManageGroupController& groups = openGroups(page);
    groups.newGroup();
    navigator.top()->closeWith(u"C"_s);
    ASSERT_TRUE(waitUntil([&] { return groups.groups()->rowCount() == 1; }));
    // Starting from A|B, the steps give A|B|D, A|B|D|C, B|D|C and finally B|C. A newly made group
    // is therefore not selected by itself, and new choices go to the end.
    for (const char* name : {"D", "C", "A", "D"}) groups.toogleSelect(name);
    groups.favorite();
    await(std::move(*toggled));
    EXPECT_EQ(FavoriteManage::isFavorite(*item)->searchItem->group, "B|C");
    EXPECT_THAT(AppDataUniqueMange::groupModel().groups, ElementsAre("C"));
    EXPECT_TRUE(inReader.isFavorite());

    // Closing the dialog without a choice leaves the favorite as it was.
    openGroups(page).close();
    await(std::move(*toggled));
    EXPECT_TRUE(page.favorite()->isFavorite());
}

TEST(ChapterRoads, ListTheRoadOfTheCurrentChapterOrElseTheFirst) {
    QList<ChapterItem> chapters;
    for (const int road : {0, 0, 1, 1, 1}) {
        chapters.append({.name = "集", .roadName = u"线%1"_s.arg(road), .roadIndex = road, .maxRoadCount = 2});
    }
    ChapterRoadsModel roads;
    // Chapter 3 is the second of road 1, which starts at index 2, so its row is 1, and row 2 of
    // that road is chapter 4.
    roads.parseChapters(chapters, 3);
    EXPECT_THAT(roads.roadNames(), ElementsAre("线0(2)", "线1(3)"));
    EXPECT_EQ(roads.currentRow(), 1);
    EXPECT_EQ(roads.chapterIndex(2), 4);

    roads.selectRoad(0);
    // Road 0 is shown but the current chapter is on road 1, so no row is current. Road 0 has only
    // two chapters, hence no index for row 2, while the current run is still the three of road 1.
    EXPECT_EQ(roads.currentRow(), -1);
    EXPECT_EQ(roads.chapterIndex(2), std::nullopt);
    EXPECT_EQ(roads.currentRun().size(), 3);

    // Index 9 lies outside the five chapters, so the first road is selected and the run is the
    // whole list.
    roads.parseChapters(chapters, 9);
    EXPECT_EQ(roads.selectedRoad(), 0);
    EXPECT_EQ(roads.currentRun().size(), 5);
}

}  // namespace
}  // namespace qoru
