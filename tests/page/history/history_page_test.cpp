/*
 * Drives the history page through a window whose routes hold the real history controller and a
 * stub for "/detail". Entries are written straight to the history store, so the tests check that
 * the page follows the store, while open and after a clear. The second test damages one stored
 * record to see that the rest of the list survives it.
 */
#include "database/data_base_utils.h"
#include "database/history_manage.h"
#include "database/sqlite.h"
#include "page/history/history_controller.h"
#include "support/books.h"
#include "support/library_fixture.h"
#include "support/page_window.h"

namespace qoru {
namespace {

using HistoryPage = LibraryTest;

// The time is optional because an entry may have none; the other fields are fixed, so entries
// differ only in book, site and time.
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
    // The entry without a time comes first and the others follow from latest to earliest, 20
    // before 10. Reading 书1 again at 30 lifts it above 书2 but not above 书3.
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

TEST_F(HistoryPage, ADamagedEntryHidesNoOtherAndCanBeRemoved) {
    read(book(1), 10);
    read(book(2), 20);
    // Overwrites the stored record with a single zero byte while its id stays, so the entry is
    // still listed but can no longer be decoded.
    SqliteConnection(DataBaseUtils::path())
        .run("UPDATE HistoryItem SET record = x'00' WHERE recordId = ?", HistoryItem::idOf(book(1)));

    PageWindow window(stubRoutes({"/detail"}, {route<HistoryController>("/history")}));
    window.navigator.open("/history");
    const QString told = u"有 1 条历史记录已损坏，无法读取"_s;
    EXPECT_TRUE(window.sees("书2") && window.sees(told));
    window.screenshots("history-damaged");
    window.click("删除已损坏");
    EXPECT_TRUE(window.seesNo(told));
    EXPECT_TRUE(window.sees("书2"));
    EXPECT_EQ(HistoryManage::collection().ids().size(), 1);
}

}  // namespace
}  // namespace qoru
