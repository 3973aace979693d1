#include "database/history_manage.h"
#include "page/history/history_controller.h"
#include "support/books.h"
#include "support/library_fixture.h"
#include "support/page_window.h"

namespace qoru {
namespace {

using HistoryPage = LibraryTest;

void read(SearchItem item, std::optional<qint64> time) {
    item.lastReadTime = time;
    item.durChapter = "第2章 山雨欲来";
    item.author = QStringList{"佚名"};
    await(HistoryManage::update(item));
}

TEST_F(HistoryPage, FollowsWhatIsReadAndOpensIt) {
    SearchItem local = book(3);
    local.siteId = kLocalBookSiteId;
    read(book(1), 10);
    read(book(2), 20);
    read(local, std::nullopt);

    PageWindow window(stubRoutes({"/detail"}, {route<HistoryController>("/history")}));
    const auto shows = [&](const QStringList& names) {
        return waitUntil([&] { return window.texts().filter("书") == names; });
    };
    window.navigator.open("/history");
    EXPECT_TRUE(shows({"书3", "书2", "书1"}));
    window.screenshots("history");
    read(book(1), 30);
    EXPECT_TRUE(shows({"书3", "书1", "书2"}));

    window.click("书2");
    EXPECT_TRUE(window.sees("站点不存在"));
    window.click("书3");
    ASSERT_TRUE(waitUntil([&] { return window.navigator.currentRoute() == "/detail"; }));
    EXPECT_EQ(window.navigator.currentArguments().required<SiteRule>("siteRule").siteId, kLocalBookSiteId);
    EXPECT_EQ(window.navigator.currentArguments().required<std::shared_ptr<SearchItem>>("searchItem")->name, "书3");
    window.press(Qt::Key_Escape);

    window.click("清空");
    EXPECT_TRUE(window.sees("暂无历史记录"));
    EXPECT_TRUE(HistoryManage::collection().ids().isEmpty());
    window.screenshots("history-empty");
}

}  // namespace
}  // namespace qoru
