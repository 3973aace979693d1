/*
 * Drives a site's discover tabs, the search within one site and the list of sites against a local
 * server. The server puts the tab or keyword, the sort and the page number into the one link it
 * returns, so the item names show which requests filled a list and in what order. A test opens a
 * page through the navigator, acts on a list and waits until it has stopped loading before it
 * compares. The fixture's flags make the server fail, answer with nothing or hold one reply, so
 * that a second action can come between a request and its answer.
 */
#include "database/site_rule_manage.h"
#include "page/discover/discover_list_model.h"
#include "page/discover/discover_search_controller.h"
#include "page/discover/search_on_site_controller.h"
#include "support/library_fixture.h"
#include "support/stub_routes.h"
#include "support/test_site.h"

namespace qoru {
namespace {

/// A site whose every page lists one item, named "<tab or keyword>-<sort>-<page>". It has three pages, answers
/// those up to 9 with the third and later ones with nothing, and lists nothing when sorted by "none".
class DiscoverTest : public LibraryTest {
protected:
    // Both tabs share one search rule, so their requests differ just in the tab index. A keyword
    // takes its place: a search for "a" asks with of=a, the first tab with of=0.
    DiscoverTest() {
        site.routeWaiting("/list", [this](SiteRequest request) { return answer(std::move(request)); });
        const SearchRule list{
            .requestUrl =
                "@js:return `/list?of=${params.keyWord ?? params.tabIndex}&sort=${params.filters.sort}"
                "&page=${params.pageIndex}`",
            .list = "a",
            .title = "text",
            .detailUrl = "href",
            .moreKeys = R"({"requestFilters": "sort\n新::new\n热::hot\n无::none"})",
        };
        rule.host = site.url();
        rule.siteType = SiteType::novel;
        rule.searchRule = list;
        rule.discoverRules = {{"甲", 0, list}, {std::nullopt, 1, list}};
    }

    // The gate is taken out of `holdNext` before the wait, so one request is held and later ones
    // pass. `failing` and `emptied` are read after the wait, so their values at the release decide
    // a held reply.
    QCoro::Task<SiteReply> answer(SiteRequest request) {
        if (const auto gate = std::exchange(holdNext, std::nullopt)) co_await gate->future();
        if (failing) co_return SiteReply{.status = 500};
        const int page = request.query("page").toInt();
        if (page > 9 || emptied || request.query("sort") == "none") co_return SiteReply::html("<p>");
        // Pages 4 to 9 carry the third page's name again, so a repeated page can be told from an
        // empty one, which starts at page 10.
        const QString name = request.query("of") + '-' + request.query("sort") + '-' + QString::number(qMin(page, 3));
        co_return SiteReply::html(uR"(<a href="/%1">%1</a>)"_s.arg(name));
    }

    DiscoverSearchController& openDiscover() {
        navigator.open("/discover", {"siteRule", rule});
        return *navigator.top<DiscoverSearchController>();
    }

    /// The names in the list, once it has stopped loading.
    static QString names(ListDataItem& list) {
        EXPECT_TRUE(waitUntil([&] { return !list.refreshController()->isBusy(); }));
        QStringList names;
        for (const SearchResultItem& item : list.items().items()) names.append(*item.searchItem->name);
        return names.join(' ');
    }

    static QString refreshed(ListDataItem& list) {
        list.refreshController()->refresh();
        return names(list);
    }

    static QString loadedMore(ListDataItem& list) {
        list.refreshController()->load();
        return names(list);
    }

    /// Makes the site hold its answer to the request that `action` causes.
    Completer<> heldBack(const std::function<void()>& action) {
        const Completer<> gate;
        holdNext = gate;
        action();
        // `holdNext` is emptied when the request reaches the site. Returning earlier would let the
        // test's next step overtake the request.
        EXPECT_TRUE(waitUntil([this] { return !holdNext; }));
        return gate;
    }

    std::optional<Completer<>> holdNext;
    bool failing = false;
    bool emptied = false;
    TestSite site;
    SiteRule rule;
    ToastSpy toasts;
    // Declared last and so destroyed first, while the site and the toast spy that its pages may
    // still use exist.
    Navigator navigator{stubRoutes(
        {"/detail", "/novel", "/login"},
        {route<DiscoverSearchController>("/discover"), route<SearchOnSiteController>("/discover/searchOnSite")})};
};

TEST_F(DiscoverTest, LoadsPagesUntilOneRepeatsWhateverOtherTabsLoad) {
    DiscoverSearchController& page = openDiscover();
    EXPECT_EQ(page.titles(), QStringList({"甲", "null"}));
    ListDataItem& list = page.tab(0);
    EXPECT_EQ(refreshed(list), "0-new-1");
    loadedMore(list);
    EXPECT_EQ(loadedMore(list), "0-new-1 0-new-2 0-new-3");

    EXPECT_EQ(refreshed(page.tab(1)), "1-new-1");
    // The server answers page 4 with 0-new-3 once more. That repeat is not appended but ends the
    // list, and the loaded page stays 3. The refresh of the other tab just before must not have
    // moved this tab's page count.
    EXPECT_EQ(loadedMore(list), "0-new-1 0-new-2 0-new-3");
    EXPECT_EQ(list.refreshController()->footer()->phase(), RefreshIndicator::NoMore);
    EXPECT_EQ(list.loadedPage(), 3);

    refreshed(list);
    EXPECT_EQ(loadedMore(list), "0-new-1 0-new-2");
}

TEST_F(DiscoverTest, JumpsToAPageAndGoesOnFromThere) {
    ListDataItem& list = openDiscover().tab(0);
    // None of these is a whole number above 0 that fits an integer; the last exceeds 64 bits. Each
    // brings the message and starts no load.
    for (const char* text : {"0", "-2", "x", "", "1.5", "99999999999999999999"}) list.jumpTo(text);
    EXPECT_EQ(toasts.messages, QStringList(6, "请输入大于0的数字"));
    EXPECT_FALSE(list.refreshController()->isBusy());

    list.jumpTo(" 2 ");
    EXPECT_EQ(names(list), "0-new-2");
    // Page 50 is empty, so the jump changes neither the items nor the page count, and the next
    // load goes on with page 3.
    list.jumpTo("50");
    EXPECT_EQ(names(list), "0-new-2");
    EXPECT_EQ(list.loadedPage(), 2);
    EXPECT_EQ(loadedMore(list), "0-new-2 0-new-3");
    EXPECT_EQ(refreshed(list), "0-new-1");
}

TEST_F(DiscoverTest, DropsTheItemsForAnEmptyPageOnlyWhenTheFilterHasChanged) {
    ListDataItem& list = openDiscover().tab(0);
    list.chooseFilter(0, "hot");
    EXPECT_EQ(names(list), "0-hot-1");
    emptied = true;
    // The filter is still "hot", so an empty reply leaves the old item in place. Under "none"
    // below, the same item would be wrong and has to go.
    EXPECT_EQ(refreshed(list), "0-hot-1");
    emptied = false;

    list.chooseFilter(0, "none");
    EXPECT_EQ(names(list), "");
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(DiscoverTest, NeverMixesThePagesOfTwoFilters) {
    ListDataItem& list = openDiscover().tab(0);
    refreshed(list);
    const Completer<> secondPage = heldBack([&] { list.refreshController()->load(); });
    // Page 2 of "new" has used up the gate, so "hot" is answered at once. When page 2 arrives
    // late, it must be neither appended nor reported.
    list.chooseFilter(0, "hot");
    secondPage.complete();
    EXPECT_EQ(names(list), "0-hot-1");
    EXPECT_EQ(loadedMore(list), "0-hot-1 0-hot-2");
    EXPECT_EQ(toasts.messages, QStringList());

    failing = true;
    list.chooseFilter(0, "new");
    EXPECT_EQ(names(list), "0-hot-1 0-hot-2");
    EXPECT_THAT(toasts.messages, testing::ElementsAre(list.error()));
    failing = false;
    // The failed change left the items of "hot" in view under the filter "new". Loading more must
    // therefore fetch page 1 of "new" and replace them, not append to them.
    EXPECT_EQ(loadedMore(list), "0-new-1");
    EXPECT_EQ(list.error(), "");
}

TEST_F(DiscoverTest, ClosesQuietlyWhileItLoads) {
    const QPointer page = &openDiscover();
    const Completer<> firstPage = heldBack([&] { page->tab(0).refreshController()->refresh(); });
    page->close();
    // The reply is released after the page object is gone, so the load that waits for it has to
    // end without touching the page.
    ASSERT_TRUE(waitUntil([&] { return !page; }));
    firstPage.complete();
    EXPECT_EQ(refreshed(openDiscover().tab(1)), "1-new-1");
    EXPECT_EQ(toasts.messages, QStringList());
}

TEST_F(DiscoverTest, DoesNotOpenWithMalformedFilters) {
    // The first text is not valid JSON and the second is a filter without options. A fault in one
    // tab's rule keeps the whole page from opening.
    for (const char* moreKeys : {"{oops}", R"({"requestFilters": [{"key": "sort"}]})"}) {
        rule.discoverRules->last().searchRule->moreKeys = moreKeys;
        navigator.open("/discover", {"siteRule", rule});
        EXPECT_EQ(navigator.currentRoute(), "");
    }
    EXPECT_EQ(toasts.messages, QStringList({"错误!无法处理JSON,请检查MoreKeys", "错误!筛选项 sort 没有选项"}));

    // Text without braces counts as having no filters and is no error, and a display type of 8
    // comes out as 0.
    rule.discoverRules->last().searchRule = {.moreKeys = "no braces", .displayType = 8};
    const ListDataItem& list = openDiscover().tab(1);
    EXPECT_EQ(list.filters().size(), 0);
    EXPECT_EQ(list.displayType(), 0);
}

TEST_F(DiscoverTest, SwapsTapAndLongPressWhenTheRuleSaysSo) {
    for (const bool swapped : {false, true}) {
        rule.switchLongPressWithList = swapped;
        ListDataItem& list = openDiscover().tab(0);
        refreshed(list);
        list.onOpenContent(0);
        EXPECT_EQ(navigator.currentRoute(), swapped ? "/novel" : "/detail");
        EXPECT_EQ(navigator.currentArguments().required<std::shared_ptr<SearchItem>>("searchItem")->name, "0-new-1");
        navigator.back();
        list.onOpenDetail(0);
        EXPECT_EQ(navigator.currentRoute(), swapped ? "/detail" : "/novel");
    }
}

TEST_F(DiscoverTest, StoresAndSendsTheCookieOfALogin) {
    rule.loginUrl = "/login";
    rule.httpHeaders = R"({"cookie": "old=1", "Referer": "/", "DNT": 1})";
    DiscoverSearchController& page = openDiscover();
    page.login();
    navigator.top()->closeWith(u"id=7"_s);
    ASSERT_TRUE(waitUntil([] { return !SiteRuleManage::all().isEmpty(); }));
    // The new cookie replaces the lower-case entry instead of standing beside it. The other
    // headers survive, including the numeric one.
    EXPECT_EQ(SiteRuleManage::all()[0].httpHeaders, R"({"Cookie":"id=7","Referer":"/","DNT":1})");
    refreshed(page.tab(0));
    EXPECT_EQ(site.requests().last().header("cookie"), "id=7");
}

TEST_F(DiscoverTest, SaysWhenALoginCannotBeStored) {
    rule.loginUrl = "/login";
    rule.httpHeaders = "[1]";
    DiscoverSearchController& page = openDiscover();
    // The login that ends with a null cookie has nothing to store, so two logins give one message.
    // The headers are a JSON array, which has no place for a named cookie.
    for (const QString& cookie : {QString(), u"id=7"_s}) {
        page.login();
        navigator.top()->closeWith(cookie);
    }
    ASSERT_TRUE(waitUntil([&] { return !toasts.messages.isEmpty(); }));
    restart();
    EXPECT_EQ(toasts.messages, QStringList("错误!规则的请求头不是JSON对象,登录信息未保存"));
    EXPECT_TRUE(SiteRuleManage::all().isEmpty());
}

TEST_F(DiscoverTest, SearchesOneSiteAndKeepsTheKeywords) {
    navigator.open("/discover/searchOnSite", RouteArguments("siteRule", rule).with("searchKeyWord", u"a"_s));
    SearchOnSiteController& page = *navigator.top<SearchOnSiteController>();
    ListDataItem& list = *page.searchListItem();
    EXPECT_EQ(names(list), "a-new-1");

    const Completer<> secondPage = heldBack([&] { list.refreshController()->load(); });
    // Editing the keyword hides the results and drops the page still on its way, or a-new-2 would
    // turn up in the emptied list.
    page.edit("b");
    secondPage.complete();
    EXPECT_FALSE(page.showSearchList());
    EXPECT_EQ(names(list), "");

    page.search("b");
    EXPECT_EQ(names(list), "b-new-1");
    list.chooseFilter(0, "hot");
    EXPECT_EQ(names(list), "b-hot-1");
    EXPECT_TRUE(waitUntil([&] { return page.history()->historyList() == QStringList({"b", "a"}); }));
    EXPECT_EQ(toasts.messages, QStringList());
}

TEST_F(DiscoverTest, ListsTheEnabledSitesThatMatchAsTheyChange) {
    QList<SiteRule> rules = {
        {.siteName = "ab", .siteType = SiteType::video},
        {.siteName = "AB", .level = 2, .siteType = SiteType::video},
        {.siteName = "pinned", .desc = "cab", .topTime = 1},
        {.siteName = "ab off", .enable = false},
    };
    await(SiteRuleManage::updateAll(rules));
    DiscoverListModel sites(navigator);
    sites.onInit();
    const auto shown = [&] {
        QStringList names;
        for (const SiteRule& site : sites.shownRules()->rows()) names.append(*site.siteName);
        return names.join(',');
    };
    EXPECT_EQ(shown(), "pinned,AB,ab");
    // Part of a name or description is enough, so "cab" matches, but case counts and "AB" does
    // not.
    sites.getRulesByName("ab");
    EXPECT_EQ(shown(), "pinned,ab");
    sites.select(SiteType::video);
    EXPECT_EQ(shown(), "ab");

    // The host is searched too, so this change lets "AB" in. The model picks it up unasked, with
    // keyword and type still applied.
    rules[1].host = "ab.test";
    await(SiteRuleManage::update(rules[1]));
    EXPECT_TRUE(waitUntil([&] { return shown() == "AB,ab"; }));
}

}  // namespace
}  // namespace qoru
