/*
 * Searches many sites at once, from the search page and from the page that finds another source
 * for a book. One server plays all the sites, and the number in the path tells them apart. While
 * `holding` is set, each path waits at its own gate, so a test decides which site answers when and
 * can watch how requests, hits and progress follow. Closing a page or starting a new search in
 * that state shows what happens to the answers of the old one.
 */
#include "database/app_data_unique_mange.h"
#include "database/site_rule_manage.h"
#include "page/change_source/change_source_controller.h"
#include "page/global_search/global_search_controller.h"
#include "support/library_fixture.h"
#include "support/stub_routes.h"
#include "support/test_site.h"

namespace qoru {
namespace {

using testing::ElementsAre;

/// Every site answers a keyword with three hits: one that has it in its name, one as its author, one nowhere.
class ManySites : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        site.routeWaiting("/*", [this](SiteRequest request) { return answer(std::move(request)); });
    }

    // The gates open first, so that no reply is left waiting when the pages close. Deferred
    // deletions are then carried out by hand, as the pages have to be gone before the library is.
    void TearDown() override {
        for (const auto& [path, gate] : gates) gate.complete();
        await(navigator.closeAll());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LibraryTest::TearDown();
    }

    QCoro::Task<SiteReply> answer(SiteRequest request) {
        // Looking up a path creates its gate, so it does not matter whether the request or the
        // test gets there first.
        if (holding) co_await gates[request.path()].future();
        co_return SiteReply::html(
            u"<li><a href=/1>%1传</a><li><a href=/2>他作</a><i>%1</i><li><a href=/3>无关</a><i>%1们</i>"_s.arg(
                request.query("q")));
    }

    /// Disabled novel sites "0", "1" and so on, in rule order.
    QList<SiteRule> rules(int count) const {
        QList<SiteRule> made;
        for (int number = 0; number < count; ++number) {
            // Falling levels keep the sites in the order of their numbers. They are disabled, yet
            // the tests expect them to be searched.
            SiteRule rule{.siteId = QString::number(number), .host = site.url(), .level = -number, .enable = false};
            rule.siteType = SiteType::novel;
            rule.searchRule = {.requestUrl = u"/%1?q=$keyWord"_s.arg(number),
                               .list = "li",
                               .title = "a@text",
                               .author = "i@text",
                               .detailUrl = "a@href"};
            made.append(rule);
        }
        return made;
    }

    GlobalSearchController& openSearch() {
        navigator.open("/globalSearch");
        return *navigator.top<GlobalSearchController>();
    }

    static QStringList names(const ItemListModel& hits) {
        QStringList texts;
        for (const SearchResultItem& hit : hits.items()) texts.append(*hit.searchItem->name);
        return texts;
    }

    bool hasRequests(int count) const {
        return waitUntil([&] { return site.requests().size() == count; });
    }

    bool holding = false;
    std::map<QString, Completer<>> gates;
    TestSite site;
    Navigator navigator{stubRoutes({"/novel"}, {route<GlobalSearchController>("/globalSearch"),
                                                route<ChangeSourceController>("/detail/changeSource")})};
};

TEST_F(ManySites, TenLanesTakeEveryTenthRuleAndStopWithTheirPage) {
    holding = true;
    await(SiteRuleManage::updateAll(rules(23)));
    GlobalSearchController& page = openSearch();
    page.search("剑");
    ASSERT_TRUE(hasRequests(10));

    // Lane 2 has the rules 2, 12 and 22, so its first answer brings a request for /12 while the
    // other nine lanes still wait.
    gates["/2"].complete();
    ASSERT_TRUE(hasRequests(11));
    EXPECT_EQ(site.requests().last().path(), "/12");
    EXPECT_EQ(page.filterResults().size(), 3);

    // Opening the remaining gates must not send the closed page's lanes on to further rules. The
    // total is then the 11 requests so far and 23 from the new page.
    page.close();
    holding = false;
    for (const auto& [path, gate] : gates) gate.complete();
    GlobalSearchController& next = openSearch();
    next.search("刀");
    ASSERT_TRUE(waitUntil([&] { return !next.searching(); }));
    EXPECT_EQ(site.requests().size(), 11 + 23);
}

TEST_F(ManySites, HitsOfASupersededSearchAreDropped) {
    holding = true;
    await(SiteRuleManage::updateAll(rules(1)));
    GlobalSearchController& page = openSearch();
    page.search("旧");
    ASSERT_TRUE(hasRequests(1));
    // Both searches ask /0 and wait at the same gate, so the one release answers both. Hits for 旧
    // must not appear beside those for 新.
    page.search("新");
    gates["/0"].complete();
    ASSERT_TRUE(waitUntil([&] { return !page.searching() && page.history()->historyList().size() == 2; }));
    EXPECT_THAT(names(page.filterResults()), ElementsAre("新传", "他作", "无关"));
}

TEST_F(ManySites, OptionsApplyToTheNextSearchAndFilterTheHitsThereAre) {
    QList<SiteRule> stored = rules(3);
    stored[1].siteType = SiteType::video;
    stored[2].searchRule->moreKeys = "{broken}";
    await(SiteRuleManage::updateAll(stored));
    GlobalSearchController& page = openSearch();
    AppDataUnique& settings = AppDataUniqueMange::appDataUnique();
    settings.sourceType = int(SearchSiteRuleType::novel);
    settings.searchFilter = int(SearchOption::normal);
    page.search("剑");
    ASSERT_TRUE(waitUntil([&] { return !page.searching(); }));
    // Site 1 has another type and site 2 has broken filters, so the hits are those of site 0. The
    // author 剑们 merely contains the keyword, which is not enough here: 无关 is dropped, while 他作,
    // whose author is exactly 剑, stays.
    EXPECT_THAT(names(page.filterResults()), ElementsAre("剑传", "他作"));

    // The new value takes effect on the hits already found when the options are closed. A number
    // without a meaning, such as 99, filters nothing.
    for (const auto& [filter, count] : {std::pair{2, 1}, {99, 3}}) {
        page.showSearchOption();
        settings.searchFilter = filter;
        navigator.back();
        EXPECT_TRUE(waitUntil([&, expected = count] { return page.filterResults().size() == expected; }));
    }

    page.openReader(0);
    ASSERT_TRUE(waitUntil([&] { return navigator.currentRoute() == "/novel"; }));
    navigator.back();
    const ToastSpy toasts;
    // The hits outlive their rule, so opening one has to report that it is gone.
    await(SiteRuleManage::clear());
    page.openDetail(0);
    ASSERT_TRUE(waitUntil([&] { return toasts.messages == QStringList{"规则不存在"}; }));
}

TEST_F(ManySites, ChangeOfSourceAsksTheOtherSitesOfTheItemsType) {
    holding = true;
    QList<SiteRule> stored = rules(5);
    stored[1].siteType = SiteType::video;
    // Of five sites three remain: site 0 is the item's own and site 1 has another type. Site 2
    // cannot be searched, but it counts as done, so the answer of site 4 makes it two of three, or
    // 67%.
    stored[2].searchRule->moreKeys = "{broken}";
    await(SiteRuleManage::updateAll(stored));
    const auto item = std::make_shared<SearchItem>();
    item->name = "我改的书名";
    item->markSetByUser("name", "剑");  // The sites know it by their own name.
    item->siteId = "0";

    auto picked = navigator.toNamed<SearchItem>("/detail/changeSource", RouteArguments("searchItem", item));
    auto& page = *navigator.top<ChangeSourceController>();
    EXPECT_EQ(item->siteType, SiteType::novel);
    EXPECT_EQ(page.progressText(), "正在搜索 0%");
    gates["/4"].complete();
    ASSERT_TRUE(waitUntil([&] { return page.progressText() == "正在搜索 67%"; }));
    EXPECT_THAT(names(page.searchItems()), ElementsAre("剑传", "他作"));

    gates["/3"].complete();
    ASSERT_TRUE(waitUntil([&] { return !page.searching(); }));
    // Site 4 answered first and holds places 0 and 1, so index 2 is the first hit of site 3.
    page.pick(2);
    EXPECT_EQ(await(std::move(picked))->siteId, "3");
}

}  // namespace
}  // namespace qoru
