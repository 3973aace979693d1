#pragma once

#include "database/data_base_utils.h"
#include "database/history_manage.h"
#include "database/profile.h"
#include "database/site_rule_manage.h"
#include "page/novel/novel_page_provider.h"
#include "support/library_fixture.h"
#include "support/novel_site.h"
#include "support/stub_routes.h"

namespace qoru {

/// The reader on a book of a NovelSite.
class ReaderTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        await(SiteRuleManage::update(novels.rule()));
    }

    static std::vector<Route> routes() {
        return stubRoutes({u"/detail/changeSource"_s}, {route<NovelPageProvider>(u"/novel"_s)});
    }

    void startOpening(Navigator& navigator) {
        navigator.open(u"/novel"_s, RouteArguments("searchItem", book));
        reader = navigator.top<NovelPageProvider>();
    }

    void open(Navigator& navigator, PageSwitch mode) {
        Profile::instance().setNovelPageSwitch(qint64(mode));
        startOpening(navigator);
        settle();
    }

    void settle() const {
        ASSERT_TRUE(waitUntil([this] {
            return !reader->isLoading() && reader->pageTurner()->isAtRest() && !reader->scrollFlow()->isScrolling();
        }));
    }

    /// Waits for the pagination that `change` causes, to the end of the chapter.
    void layOutAfter(const std::function<void()>& change) const {
        // The rest of a layout that has shown its first pages would pass for the one that the change causes.
        ASSERT_TRUE(waitUntil([this] { return reader->spans() && reader->spans()->isWhole; }));
        const Spans before = reader->spans();
        change();
        ASSERT_TRUE(waitUntil([&] {
            const Spans now = reader->spans();
            return now != before && now && now->isWhole;
        }));
    }

    /// The chapter whose text is shown, and the page.
    std::pair<int, int> place() const {
        return {reader->spans()->paragraphs.at(1).section(u'-', 0, 0).toInt(), reader->pageFlow()->currentPage()};
    }

    static SearchItem saved() {
        await(DataBaseUtils::database().afterWrites([] {}));
        return *HistoryManage::collection().all().at(0).searchItem;
    }

    NovelSite novels;
    std::shared_ptr<SearchItem> book = novels.book();
    QPointer<NovelPageProvider> reader;
    ToastSpy toasts;
};

}  // namespace qoru
