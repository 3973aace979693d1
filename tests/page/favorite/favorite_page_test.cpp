/*
 * Runs the shelf page in a real window and uses it as a reader would, by clicking texts, dragging
 * and pressing keys. A test first writes favorites to the library, then acts on the window, and
 * checks both the visible titles and the stored records. Much of it concerns changes that overlap:
 * progress saved during a selection, an update check that goes on while another group is shown, a
 * list that is sorted again under a running check. Since the page follows the library with a
 * delay, the helpers wait for a state instead of reading it once.
 */
#include <QRegularExpression>

#include "database/app_data_unique_mange.h"
#include "database/cache_data_item_manage.h"
#include "database/reading_progress.h"
#include "page/favorite/favorite_controller.h"
#include "page/favorite/group_list_controller.h"
#include "shelf_fixture.h"
#include "support/page_window.h"
#include "support/refused_favorite.h"
#include "support/sample_pictures.h"

namespace qoru {
namespace {

using Item = std::shared_ptr<SearchItem>;

class FavoritePage : public ShelfTest {
protected:
    // The library is set up before the window whose page reads it, and `TearDown` goes the other
    // way round, so the page never outlives its data.
    void SetUp() override {
        ShelfTest::SetUp();
        window = std::make_unique<PageWindow>(stubRoutes({"/novel", "/detail", "/detail/changeSource"},
                                                         {route<ManageGroupPageController>("/manageGroup")}));
        navigator().push(std::make_unique<FavoriteController>(navigator()));
    }

    void TearDown() override {
        window.reset();
        ShelfTest::TearDown();
    }

    Navigator& navigator() { return window->navigator; }

    /// Books 1, 2, … in these groups. Each was read before the one in front of it.
    static void shelve(const QStringList& groups) {
        // Read times fall from 999 for book 1 to 998 for book 2 and so on, which makes the order
        // by last reading the order of the numbers. A group such as 甲|乙 adds two names to the
        // known groups.
        for (int number = 1; number <= groups.size(); ++number) {
            SearchItem item = readAt(book(number), 1, 1000 - number);
            item.group = groups[number - 1];
            for (const QString& name : item.groups()) await(AppDataUniqueMange::addFavoriteGroup(name));
            await(FavoriteManage::update(item));
        }
    }

    // The pattern must fit the whole text, so chapter counts, menu entries and renamed books are
    // left out.
    QStringList titles() const { return window->texts().filter(QRegularExpression("^书\\d+$")); }

    // Waits for these titles in this order; an empty string stands for a shelf without numbered
    // books. On a timeout the failure message carries the titles that were there instead.
    testing::AssertionResult shows(const QString& expected) const {
        if (waitUntil([&] { return titles().join(' ') == expected; })) return testing::AssertionSuccess();
        return testing::AssertionFailure() << titles().join(' ');
    }

    void clickAll(const QStringList& names) {
        for (const QString& name : names) window->click(name);
    }

    bool opens(const QString& route) {
        return waitUntil([&] { return navigator().currentRoute() == route; });
    }

    std::unique_ptr<PageWindow> window;
};

TEST_F(FavoritePage, ShowsTheChosenGroupInTheChosenOrder) {
    // The group 甲乙 contains both names but is neither group, so choosing 甲 must leave book 1
    // alone.
    shelve({"甲|乙", "甲乙", ""});
    // Without a read time book 4 comes last. Its update time puts it before book 3 once the order
    // changes, while the chosen group 未分组 stays in force.
    SearchItem unread = book(4);
    unread.updateTime = 1;
    await(FavoriteManage::update(unread));
    EXPECT_TRUE(shows("书1 书2 书3 书4"));

    window->click("分组");
    window->screenshot("shelf-groups-menu");
    window->click("甲");
    EXPECT_TRUE(shows("书1"));
    EXPECT_TRUE(window->sees("分组::甲"));
    clickAll({"分组", "未分组"});
    EXPECT_TRUE(shows("书3 书4"));

    window->click("更多");
    window->screenshot("shelf-more-menu");
    clickAll({"布局管理", "排序方式", "更新时间"});
    window->press(Qt::Key_Escape);
    EXPECT_TRUE(shows("书4 书3"));
}

TEST_F(FavoritePage, DrawsEveryLayoutWithoutReadingAChapterList) {
    site.route("/cover", [](const SiteRequest& request) {
        const QColor colour = QColor::fromHsv(request.query("n").toInt() * 47 % 360, 90, 190);
        return SiteReply::bytes(samplePicture({60, 84}, colour), "image/png");
    });
    for (int number = 1; number <= 14; ++number) {
        SearchItem item = number < 4 ? readAt(book(number, 120), 2, 1000 - number) : book(number);
        if (number != 3) item.cover = site.url(u"/cover?n=%1"_s.arg(number));
        if (number == 2) item.name = "一个很长很长的书名，长到在任何一种布局里都放不下一行";
        item.updateFlag = number < 3;
        await(FavoriteManage::update(item));
    }
    // With the table emptied behind the manager's back, the counts and the newest chapter's name
    // can come just from the favorite's own record. Chapter index 2 of 120 is shown as 3章/120章.
    SqliteConnection(DataBaseUtils::path()).run("DELETE FROM ChapterList");
    await(FavoriteManage::update(book(15, 1)));
    EXPECT_TRUE(window->sees("新·第120章 山雨欲来"));

    for (int layout = 0; layout < valueCount(DisplayType()); ++layout) {
        AppDataUniqueMange::appDataUnique().favoriteDisplayType = layout;
        await(AppDataUniqueMange::update());
        EXPECT_EQ(window->find("favorites").property("displayType"), layout);
        EXPECT_TRUE(window->sees("3章/120章") && window->sees("更新")) << layout;
        window->screenshots(u"shelf-layout%1"_s.arg(layout));
    }
}

TEST_F(FavoritePage, StaysWhereItIsScrolledWhenProgressIsSaved) {
    shelve(QStringList(40, ""));
    EXPECT_TRUE(window->sees("书1"));
    window->wheel(12);
    window->settle();
    const auto* const list = window->find("favorites").property("list").value<QQuickItem*>();
    const QVariant scrolled = list->property("contentY");
    const QString first = titles().first();
    ASSERT_NE(first, "书1");

    // Time 2000 is later than the others, so book 40 moves to the front and pushes the rest down
    // one place. The title that was first in view becomes the second, and the scroll offset must
    // not change.
    await(saveReadingProgress(readAt(book(40), 2, 2000)));
    EXPECT_TRUE(waitUntil([&] { return titles().value(1) == first; }));
    EXPECT_EQ(list->property("contentY"), scrolled);
}

TEST_F(FavoritePage, ADamagedRecordHidesNoOther) {
    shelve({"", ""});
    // Written directly to the database, because the manager would store a readable record. The
    // normal write of book 3 that follows must still show books 2 and 3.
    SqliteConnection(DataBaseUtils::path())
        .run("UPDATE FavoriteItem SET record = x'00' WHERE recordId = ?", FavoriteItem::idOf(book(1)));
    await(FavoriteManage::update(book(3)));
    EXPECT_TRUE(shows("书2 书3"));
    const QString told = u"有 1 条收藏已损坏，无法读取"_s;
    EXPECT_TRUE(window->sees(told));
    window->screenshots("shelf-damaged");

    // With nothing selected, 反选 selects what is shown. The damaged record is not among it, so the
    // notice outlives this deletion and needs its own button.
    clickAll({"更多", "批量管理", "反选", "删除"});
    EXPECT_TRUE(window->sees(told) && window->seesPart("暂时还没有收藏内容"));
    window->click("删除已损坏");
    EXPECT_TRUE(window->seesNo(told));
    EXPECT_TRUE(FavoriteManage::collection().ids().isEmpty());
}

TEST_F(FavoritePage, OpensTheReaderAndTheDetailPage) {
    shelve({""});
    window->click("书1");
    ASSERT_TRUE(opens("/novel"));
    EXPECT_EQ(navigator().currentArguments().required<Item>("searchItem")->durChapterIndex, 1);
    window->press(Qt::Key_Escape);
    window->rightClick("书1");
    ASSERT_TRUE(opens("/detail"));
    EXPECT_EQ(navigator().currentArguments().required<SiteRule>("siteRule").siteId, "site");
}

TEST_F(FavoritePage, AFavoriteWithoutARuleGetsAnotherSource) {
    SearchItem orphan = readAt(book(1), 2, 100);
    orphan.siteId = "deleted";
    orphan.group = "甲";
    await(FavoriteManage::update(orphan));
    window->click("书1");
    ASSERT_TRUE(opens("/detail/changeSource"));
    // Leaving without a choice says which site's rule is missing and leaves the favorite as it
    // was, so the next click asks for a source again.
    window->press(Qt::Key_Escape);
    EXPECT_TRUE(window->sees("「站」规则不存在"));

    site.route("/b/2", listing(2, 5));
    window->click("书1");
    ASSERT_TRUE(opens("/detail/changeSource"));
    // The chosen book comes without chapters, so they are fetched from the route set above. Index
    // 2 carries over to the new list and reads 3章/5章, and the group carries over too.
    navigator().top()->closeWith(book(2, 0));
    ASSERT_TRUE(shows("书2"));
    EXPECT_TRUE(window->sees("3章/5章"));
    EXPECT_EQ(stored(2)->group, "甲");
}

TEST_F(FavoritePage, AChangeOfSourceOntoABookOnTheShelfKeepsThePositionReadLast) {
    // Book 1 was read at 100 and book 2 at 200. Changing the source of book 1 to book 2 leaves one
    // favorite, and the later reading wins: index 3, shown as 4章/5章.
    SearchItem orphan = readAt(book(1, 5), 0, 100);
    orphan.siteId = "deleted";
    await(FavoriteManage::update(orphan));
    await(FavoriteManage::update(readAt(book(2, 5), 3, 200)));
    site.route("/b/2", listing(2, 5));
    ASSERT_TRUE(waitUntil([&] { return titles().size() == 2; }));

    window->click("书1");
    ASSERT_TRUE(opens("/detail/changeSource"));
    navigator().top()->closeWith(book(2, 0));
    ASSERT_TRUE(shows("书2"));
    EXPECT_TRUE(window->sees("4章/5章"));
    window->screenshots("shelf-after-change-of-source");
    EXPECT_EQ(stored(2)->durChapterIndex, 3);
    EXPECT_EQ(stored(2)->lastReadTime, 200);
}

TEST_F(FavoritePage, APullChecksEachShownFavoriteOnceWhileTheListIsSortedAgain) {
    shelve({"甲", "甲", "甲", "乙"});
    for (int number = 1; number <= 4; ++number) site.route(*book(number).url, listing(number, 5));
    // Each longer list that is found sets an update time and so moves its book while the check is
    // still running. Three requests for three books show that none is skipped or asked twice; book
    // 4 is in the other group and stays unasked.
    AppDataUniqueMange::appDataUnique().favoriteOrder = int(OrderType::update);
    clickAll({"分组", "甲"});
    ASSERT_TRUE(waitUntil([&] { return titles().size() == 3; }));

    window->drag(titles().first(), {0, 250});
    EXPECT_TRUE(waitUntil([&] { return window->texts().count("更新") == 3; }));
    EXPECT_TRUE(window->seesNo("刷新中..."));
    EXPECT_EQ(site.requests().size(), 3);
    EXPECT_FALSE(stored(4)->updateFlag);
}

TEST_F(FavoritePage, AnUpdateCheckBelongsToTheGroupWhereItWasStarted) {
    shelve({"甲", "乙"});
    // Book 1 was read last, so the check starts with it and stays there while its reply is held.
    // Book 2 is thus still unchecked when its own group is opened.
    const Completer<SiteReply> held;
    site.routeWaiting(*book(1).url, [&](const SiteRequest&) { return held.future(); });
    site.route(*book(2).url, listing(2, 5));
    EXPECT_TRUE(shows("书1 书2"));
    window->drag(titles().first(), {0, 250});
    ASSERT_TRUE(waitUntil([&] { return site.unanswered() == 1; }));
    EXPECT_TRUE(window->sees("刷新中..."));

    clickAll({"分组", "乙"});
    EXPECT_TRUE(shows("书2"));
    EXPECT_TRUE(window->seesNo("刷新中...")) << "another group starts fresh";
    window->press(Qt::Key_F5);
    EXPECT_TRUE(window->sees("更新")) << "and F5 checks its favorites";
    EXPECT_TRUE(window->seesNo("刷新中..."));

    clickAll({"分组", "所有收藏"});
    EXPECT_TRUE(window->sees("刷新中...")) << "the first walk goes on where it was started";
    held.complete(listing(1, 5));
    EXPECT_TRUE(window->seesNo("刷新中..."));
    EXPECT_TRUE(stored(1)->updateFlag && stored(2)->updateFlag);
}

TEST_F(FavoritePage, MovesAndDeletesTheSelection) {
    shelve({"甲|乙", "", "", ""});
    // Inverting the selection of books 3 and 4 leaves books 1 and 2 selected.
    clickAll({"更多", "批量管理", "书3", "书4", "反选"});
    window->screenshots("shelf-editing");
    // Saved progress moves book 2 to the front in the middle of the selection. The selection has
    // to follow the books and not their rows, or the move below would take the wrong ones.
    await(saveReadingProgress(readAt(book(2), 2, 2000)));
    EXPECT_TRUE(shows("书2 书1 书3 书4"));
    clickAll({"移动", "+ 新建分组"});
    window->settle();
    window->type("none");
    window->press(Qt::Key_Return);
    window->click("none");
    window->screenshots("shelf-move");
    window->click("移动");
    ASSERT_TRUE(waitUntil([] { return stored(1)->group == "none"; }));
    EXPECT_EQ(stored(2)->group, "none");
    // The move must keep the progress saved after the selection was made, so it may not write back
    // an older copy of the book.
    EXPECT_EQ(stored(2)->durChapterIndex, 2);
    EXPECT_EQ(stored(3)->group, "");

    // Book 3 stays selected although the group shown next does not contain it, so the deletion
    // takes books 3 and 1. Book 2 survives because the move before had cleared the selection.
    clickAll({"书3", "分组", "none", "书1", "删除", "分组", "所有收藏"});
    EXPECT_TRUE(shows("书2 书4"));
    // 完成 drops the selection of book 2, so the second round deletes book 4 alone.
    clickAll({"书2", "完成", "更多", "批量管理", "书4", "删除"});
    EXPECT_TRUE(shows("书2"));
    window->press(Qt::Key_Escape);
    EXPECT_TRUE(window->seesNo("反选"));
}

TEST_F(FavoritePage, ALocalBookTakesItsChaptersAndPicturesAlongWhenDeletedFromTheShelf) {
    shelve({"甲", "乙", "甲"});
    QList<SearchItem> books{*stored(1), *stored(2), *stored(3)};
    // The books come back under other site ids, so the records from the first shelving are cleared
    // first.
    await(FavoriteManage::clear());
    for (qsizetype index = 0; index < books.size(); ++index) {
        SearchItem& book = books[index];
        if (index < 2) {
            book.siteId = kLocalBookSiteId;
            // Books 1 and 2 get a picture besides their chapter text, which makes two entries
            // each; book 3, from a site, has one.
            await(CacheDataItemManage::update(CacheDataItem::bookPicture(*book.url, 0, "png", 0)));
        }
        await(FavoriteManage::update(book));
        await(CacheDataItemManage::update({*book.siteId, *book.url, 0, 0, "[\"正文\"]"}));
    }
    const auto entriesOf = [](const SearchItem& book) {
        return std::ranges::count_if(CacheDataItemManage::collection().all(), [&](const CacheDataItem& entry) {
            return entry.siteId == book.siteId && entry.searchUrl == book.url;
        });
    };
    EXPECT_TRUE(shows("书1 书2 书3"));
    clickAll({"更多", "批量管理", "书1", "书3", "删除"});
    ASSERT_TRUE(shows("书2"));
    EXPECT_EQ(entriesOf(books[0]), 0);
    EXPECT_EQ(entriesOf(books[1]), 2);
    EXPECT_EQ(entriesOf(books[2]), 1);  // Only a site's chapters are cache, which 清理缓存 clears.

    clickAll({"完成", "更多", "管理分组"});
    // A drag to the left uncovers the delete button of the group's row. Deleting the group
    // together with its books must clean up book 2 just as deleting it from the shelf would.
    window->drag("乙", {-150, 0});
    clickAll({"删除", "删除分组不保留"});
    ASSERT_TRUE(waitUntil([] { return FavoriteManage::collection().ids().isEmpty(); }));
    EXPECT_EQ(entriesOf(books[1]), 0);
}

TEST_F(FavoritePage, TheGroupMenuOnceShownTakesAGroupMadeWhileMoving) {
    shelve({"甲", ""});
    EXPECT_TRUE(shows("书1 书2"));
    // Opening and closing the menu first makes sure that it has been built before the group 丁
    // exists, so a menu that kept its first list of names would fail here.
    window->click("分组");
    EXPECT_TRUE(window->sees("甲"));
    window->press(Qt::Key_Escape);
    EXPECT_TRUE(window->seesNo("甲"));
    clickAll({"更多", "批量管理", "书2", "移动", "+ 新建分组"});
    window->settle();
    window->type("丁");
    window->press(Qt::Key_Return);
    clickAll({"丁", "移动"});
    ASSERT_TRUE(waitUntil([] { return stored(2)->group == "丁"; }));

    clickAll({"完成", "分组", "丁"});
    EXPECT_TRUE(shows("书2"));
}

TEST_F(FavoritePage, AChangeOfGroupsThatFailsChangesNothing) {
    shelve({"甲", "乙", "乙", "乙"});
    // The write of book 3 is made to fail. It lies between books 2 and 4, so a change that was
    // stored in part would show on one of its neighbours.
    refuseFavorite(book(3));
    const ToastSpy toasts;
    EXPECT_TRUE(shows("书1 书2 书3 书4"));
    clickAll({"更多", "批量管理", "反选", "移动", "移动"});
    ASSERT_TRUE(waitUntil([&] { return toasts.messages.size() == 1; }));
    clickAll({"更多", "管理分组"});
    window->rightClick("乙");
    clickAll({"删除", "仅删除分组"});
    ASSERT_TRUE(waitUntil([&] { return toasts.messages.size() == 2; }));

    for (const int number : {2, 3, 4}) EXPECT_EQ(stored(number).value().group, "乙");
    EXPECT_TRUE(AppDataUniqueMange::groupModel().groups.contains("乙"));
}

TEST_F(FavoritePage, ClearsEverythingOnlyWhenConfirmed) {
    shelve({""});
    // A chapter entry of a local book that is not on the shelf, to show that 删除所有 empties the
    // cache as well.
    await(CacheDataItemManage::update({kLocalBookSiteId, "book.txt", 0, 0, "[]"}));
    clickAll({"更多", "删除所有", "取消"});
    // Gives a deletion that ignored 取消 the time to happen before the check.
    window->settle();
    EXPECT_TRUE(stored(1));
    clickAll({"更多", "删除所有", "确定"});
    EXPECT_TRUE(window->sees("清理完成"));
    EXPECT_TRUE(shows(""));
    EXPECT_TRUE(CacheDataItemManage::collection().ids().isEmpty());
}

TEST_F(FavoritePage, TheGroupsPageChoosesAddsAndDeletesGroups) {
    shelve({"甲", "乙", "甲|乙", ""});
    clickAll({"更多", "管理分组", "+ 新建分组"});
    window->settle();
    // An ideographic and an ordinary space: blank in either form is refused. The refused text
    // stays in the field, hence the two Backspaces.
    window->type(u"\u3000 "_s);
    window->press(Qt::Key_Return);
    EXPECT_TRUE(window->sees("分组名不能只有空白"));
    window->press(Qt::Key_Backspace);
    window->press(Qt::Key_Backspace);
    // The bar separates the names within a favorite's group, so one name cannot contain it. A
    // single Backspace leaves 丙, which is accepted.
    window->type("丙|");
    window->press(Qt::Key_Return);
    EXPECT_TRUE(window->sees("分组名不能包含「|」"));
    window->screenshots("groups-new");
    window->press(Qt::Key_Backspace);
    window->press(Qt::Key_Return);
    window->click("丙");
    EXPECT_EQ(AppDataUniqueMange::groupModel().current, "丙");
    window->click("+ 新建分组");
    window->settle();
    // Spaces at the ends are cut before names are compared, so this counts as 丙 again. For the
    // same reason 丁 is stored below without its spaces.
    window->type(u"丙 "_s);
    window->press(Qt::Key_Return);
    EXPECT_TRUE(window->sees("已有分组「丙」"));
    window->press(Qt::Key_Escape);
    clickAll({"+ 新建分组"});
    window->settle();
    window->type(u" 丁\u3000"_s);
    window->press(Qt::Key_Return);
    EXPECT_TRUE(window->sees("丁"));
    EXPECT_EQ(AppDataUniqueMange::groupModel().groups, (QStringList{"甲", "乙", "丙", "丁"}));

    window->drag("甲", {-150, 0});
    window->screenshots("groups");
    window->click("删除");
    EXPECT_TRUE(window->sees("删除分组「甲」"));
    window->screenshots("groups-delete");
    // Book 1 is in 甲 alone and goes with it. Book 3 is also in 乙 and stays on the shelf, as the
    // last line of the test shows.
    window->click("删除分组不保留");
    EXPECT_TRUE(window->seesNo("甲"));
    window->rightClick("乙");
    clickAll({"删除", "仅删除分组"});
    EXPECT_TRUE(window->seesNo("乙"));
    window->click("返回");
    EXPECT_TRUE(window->sees("未分组"));
    EXPECT_TRUE(shows("书2 书4"));

    clickAll({"更多", "管理分组", "所有收藏", "返回"});
    EXPECT_TRUE(shows("书2 书3 书4"));
}

}  // namespace
}  // namespace qoru
