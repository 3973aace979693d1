/*
 * Measures how the window keeps up during a global search and on the detail page of a very long
 * book. Browsing opens the database and shows a window; a benchmark then stores its rules or its
 * favorite, opens the page through the navigator and lets a frame be drawn before it measures.
 * Searches run against test sites and count as finished when the controller is no longer
 * searching. The figures are elapsed times and the longest stalls of the UI thread.
 */
#include <QQuickWindow>
#include <QScopeGuard>
#include <QThread>

#include "database/data_base_utils.h"
#include "database/favorite_manage.h"
#include "database/site_rule_manage.h"
#include "page/detail/detail_controller.h"
#include "page/global_search/global_search_controller.h"
#include "support/bench.h"
#include "support/books.h"
#include "support/network.h"
#include "support/test_site.h"
#include "widget/app_window.h"
#include "widget/navigator.h"

namespace qoru {
namespace {

using namespace std::chrono_literals;

constexpr int kRuleCount = 200;
constexpr int kHitCount = 20;
constexpr int kChapterCount = 20'000;

/// The library, and a window that shows the pages under test.
class Browsing {
public:
    Browsing() {
        startNetwork();
        await(DataBaseUtils::init());
        window_.window().show();
        nextFrame();
    }

    // The body of a destructor runs before the members go, so the pages close while the window and
    // the navigator still exist, and before the database is closed.
    ~Browsing() {
        await(navigator.closeAll());
        DataBaseUtils::close();
    }

    /// Until the window has shown what is there now.
    void nextFrame() {
        // Declared before the context, so that the connection is gone before the completer is.
        const Completer<> shown;
        const QObject context;
        // The signal can come from the render thread. The context lives in the calling thread, so
        // the lambda is run there, and the connection ends when this call returns.
        QObject::connect(&window_.window(), &QQuickWindow::frameSwapped, &context, [&] { shown.complete(); });
        // An unchanged window may draw nothing by itself, and the wait below would then have no
        // end.
        window_.window().update();
        await(shown.future());
    }

    // Must stay above window_, which holds on to it: members are built from top to bottom and
    // destroyed the other way round.
    Navigator navigator{{route<GlobalSearchController>(u"/globalSearch"_s), route<DetailController>(u"/detail"_s)}};

private:
    AppWindow window_{navigator};
};

void finish(const std::function<bool()>& done) {
    if (!waitUntil(done)) qFatal("the page never finished");
}

double searchTime(GlobalSearchController& search, const QString& keyword) {
    const double elapsed = bench::milliseconds([&] {
        search.search(keyword);
        finish([&] { return !search.searching(); });
    });
    // With 200 rules and 20 hits for each, 4,000 results must be left after filtering. The check
    // stands outside the timed part.
    if (search.filterResults().size() != kRuleCount * kHitCount) qFatal("hits are missing");
    return elapsed;
}

QORU_BENCH(globalSearch) {
    Browsing browsing;
    QString page;
    for (int hit = 0; hit < kHitCount; ++hit) {
        // One argument fills all three places, so hit 7 has its own link, title and author: /b/7,
        // 剑客传7 and 作者7.
        page += u"<li><a href=/b/%1>剑客传%1</a><i>作者%1</i><p>一个很长的故事的简介。</p>"_s.arg(hit);
    }
    TestSite site;
    SiteReply reply = SiteReply::html(page);
    // One after another, 200 answers of 50 ms would take 10,000 ms. The limit of 1,300 ms can only
    // be met with many requests under way at once.
    reply.delay = 50ms;
    site.route(u"/*"_s, reply);

    QList<SiteRule> rules;
    for (int number = 0; number < kRuleCount; ++number) {
        rules.append({.siteName = u"站点%1"_s.arg(number), .host = site.url(), .siteType = SiteType::novel});
        // The host is the same for all rules. The number in the path keeps their requests apart,
        // and the route with the wildcard answers each of them with the same page.
        rules.last().searchRule = {.requestUrl = u"/%1?q=$keyWord"_s.arg(number),
                                   .list = u"li"_s,
                                   .title = u"a@text"_s,
                                   .author = u"i@text"_s,
                                   .desc = u"p@text"_s,
                                   .detailUrl = u"a@href"_s};
    }
    await(SiteRuleManage::updateAll(rules));
    browsing.navigator.open(u"/globalSearch"_s);
    auto& search = *browsing.navigator.top<GlobalSearchController>();
    // The page is drawn before the meter starts, so that opening it does not count as a stall of
    // the search.
    browsing.nextFrame();

    const bench::StallMeter stalls;
    const double elapsed = searchTime(search, u"剑"_s);
    bench::report(u"Global search: 200 sites that answer after 50 ms"_s, elapsed, 1300, u"ms"_s);
    bench::report(u"Global search: longest stall of the UI thread"_s, stalls.longestMilliseconds(), 50, u"ms"_s);

    // Made directly and not opened as a page, so no view follows its results. Set against the
    // first search, it shows how much of the time goes into display.
    GlobalSearchController unseen(browsing.navigator);
    const bench::StallMeter unseenStalls;
    bench::note(u"Global search: the same without a view"_s, searchTime(unseen, u"刀"_s), u"ms"_s);
    bench::note(u"Global search: longest stall without a view"_s, unseenStalls.longestMilliseconds(), u"ms"_s);
}

/// The longest stall of the UI thread while the page of global search runs one rule to its end, which used to
/// hold the window.
double stallOfSearching(const QString& path, const SiteReply& reply, const QString& title) {
    Browsing browsing;
    // On a thread of its own, as a real site is in a process of its own: what sending a large page takes of a
    // thread is no part of the figure.
    QThread siteThread;
    siteThread.start();
    // Serves only as an address in the other thread: a function invoked on an object runs in the
    // thread that the object lives in.
    QObject inSiteThread;
    inSiteThread.moveToThread(&siteThread);
    std::unique_ptr<TestSite> site;
    const auto onSiteThread = [&](const std::function<void()>& work) {
        // Blocks until the work is done, so the caller's locals may be captured by reference, and
        // the site exists when its URL is read below. Called from the site's own thread, it would
        // deadlock.
        QMetaObject::invokeMethod(&inSiteThread, work, Qt::BlockingQueuedConnection);
    };
    onSiteThread([&] {
        // Created on that thread, and reset there by the guard below, because a QObject belongs to
        // the thread that made it and its events are handled there.
        site = std::make_unique<TestSite>();
        site->route(path, reply);
    });
    // Runs before the locals above are destroyed, on an early return too. The site has to go while
    // its thread still runs an event loop, and the thread has to end before the QThread does,
    // since destroying a running one aborts the program.
    const auto siteGoes = qScopeGuard([&] {
        onSiteThread([&] { site.reset(); });
        siteThread.quit();
        siteThread.wait();
    });
    SiteRule rule{.siteName = u"站点"_s, .host = site->url(), .siteType = SiteType::novel};
    rule.searchRule = {.requestUrl = path, .list = u"li"_s, .title = title, .detailUrl = u"a@href"_s};
    await(SiteRuleManage::updateAll({rule}));
    browsing.navigator.open(u"/globalSearch"_s);
    auto& search = *browsing.navigator.top<GlobalSearchController>();
    browsing.nextFrame();
    const bench::StallMeter stalls;
    search.search(u"剑"_s);
    finish([&] { return !search.searching(); });
    return stalls.longestMilliseconds();
}

QORU_BENCH(backtrackingPattern) {
    // Each title is 64 letters "a" without a "b", so (a*)*b cannot match. A backtracking matcher
    // can try a number of splits that doubles with each letter before it gives up.
    const QString entries = u"<li><a href=/1>%1</a>"_s.arg(u"a"_s.repeated(64)).repeated(kHitCount);
    bench::report(u"Hostile rules: longest stall of the UI thread, a pattern that backtracks in every entry"_s,
                  stallOfSearching(u"/pattern"_s, SiteReply::html(entries), u"a@text##(a*)*b"_s), 100, u"ms"_s);
    bench::report(u"Hostile rules: longest stall of the UI thread, a local-server step's pattern that backtracks"_s,
                  stallOfSearching(u"/pattern"_s, SiteReply::html(entries), u"a@text@server:(a*)*b"_s), 100, u"ms"_s);
}

QORU_BENCH(largePage) {
    // This is 62,914,560 bytes. The filler takes three bytes in UTF-8, so about 20.97 million
    // characters fill the page. The few entries stand in front of it.
    constexpr qsizetype kLargePage = qsizetype{60} << 20;
    const QString entries = u"<li><a href=/1>剑客传</a>"_s.repeated(kHitCount);
    // Of UTF-8, as it comes.
    const QString page = entries + u"<p>"_s + QString((kLargePage - entries.size()) / 3, u'字');
    bench::report(u"Hostile rules: longest stall of the UI thread, a page of 60 MB"_s,
                  stallOfSearching(u"/large"_s, SiteReply::html(page), u"a@text"_s), 100, u"ms"_s);
}

QORU_BENCH(chapterDrawer) {
    Browsing browsing;
    SearchItem favorite = book(1, kChapterCount);
    // Chapter index 15,000 of 20,000, so that the drawer opens for a position deep in the list and
    // not at its top.
    favorite.durChapterIndex = kChapterCount * 3 / 4;
    favorite.updateTime = nowMilliseconds();
    await(FavoriteManage::update(favorite));
    await(SiteRuleManage::update({.siteId = *favorite.siteId, .siteType = SiteType::novel}));

    DetailController* detail = nullptr;
    const double pageOpening = bench::milliseconds([&] {
        // The page gets a copy of the favorite, which the shared pointer keeps alive for as long
        // as the page needs it.
        browsing.navigator.open(u"/detail"_s, RouteArguments("searchItem", std::make_shared<SearchItem>(favorite)));
        detail = browsing.navigator.top<DetailController>();
        finish([&] { return !detail->detailLoading(); });
        browsing.nextFrame();
    });
    const double drawerOpening = bench::milliseconds([&] {
        detail->openDrawer();
        browsing.nextFrame();
    });
    // The drawer becomes the navigator's top entry. If the detail page is still on top, the frame
    // just timed showed no drawer and its figure means nothing.
    if (browsing.navigator.top() == detail) qFatal("the drawer is not open");
    bench::note(u"Detail: first frame of the page, with 20,000 chapters"_s, pageOpening, u"ms"_s);
    bench::report(u"Detail: first frame of the drawer, with 20,000 chapters"_s, drawerOpening, 100, u"ms"_s);
}

}  // namespace
}  // namespace qoru
