/*
 * Covers three helpers behind item lists: filter definitions turned into a script, the progress
 * and author texts, and the list model's row updates. The model tests count its Qt signals,
 * because a view redraws or loses its place according to which of them it gets.
 */
#include <QSignalSpy>

#include "page/common/filter_map.h"
#include "page/common/item_list_model.h"
#include "page/common/item_texts.h"
#include "support/books.h"
#include "support/testing.h"

namespace qoru {
namespace {

// Finds the role's number by its name, as a QML delegate would, so a misspelt role gives an
// invalid value.
QVariant shown(ItemListModel& items, int row, const char* role) {
    return items.model()->index(row, 0).data(items.model()->roleNames().key(role));
}

TEST(ConvertFilters, GivesTheFirstChoicesAsAScript) {
    // Keys without requestFilters give the neutral script 1+1. In the last case a blank line
    // separates the groups: sort takes 1 from its first choice 新::1, and area keeps the quotes
    // around a, which are escaped in the script.
    const struct {
        QString moreKeys, script;
    } cases[] = {
        {"", "1+1"},
        {"x{}", "1+1"},
        {R"({"maxPage": 2})", "1+1"},
        {R"( {"requestFilters": "sort\n新::1\n热::2\n\narea\n\"全\"::\"a\""} )",
         R"(params.filters = {"sort":"1","area":"\"a\""};)"},
    };
    for (const auto& c : cases) EXPECT_EQ(filterScript(convertFilters(c.moreKeys)), c.script);
    EXPECT_THROW(convertFilters("{oops}"), FormatError);
    EXPECT_THROW(convertFilters(R"({"requestFilters": [{"items": [{"value": 1}]}]})"), TypeError);
}

TEST(ItemTexts, SayHowFarAnItemIsReadAndWhatItIs) {
    SearchItem item = book(1, 120);
    item.durChapterIndex = 2;
    item.lastReadTime.reset();
    EXPECT_EQ(progressText(item), "未读");
    // The zero-based index 2 reads as chapter 3. Without a read time the same item counts as
    // unread, whatever its index.
    item.lastReadTime = 1;
    EXPECT_EQ(progressText(item), "3章/120章");
    item.siteType = SiteType::video;
    item.chapters.reset();
    EXPECT_EQ(progressText(item), "3集/0集");

    item.author = {"A", "B"};
    item.tags = {"x", ""};
    EXPECT_EQ(authorsAndTags(item), "A · B · x");
}

TEST(ItemListModel, UpdatesOnlyTheRowsThatLookDifferent) {
    ItemListModel items;
    items.setSelection([](const SearchItem& item) { return item.group == "chosen"; });
    QList<SearchItem> books = {book(1), book(2), book(3), book(4)};
    items.reset(ItemListModel::itemsOf(books));
    const QSignalSpy changed(items.model(), &QAbstractItemModel::dataChanged);
    const QSignalSpy reset(items.model(), &QAbstractItemModel::modelReset);

    // The content position is not displayed, so row 0 gets its new item without dataChanged. Row 1
    // changes its mark and is the one signalled, while the dropped fourth book must not cause a
    // reset.
    books[0].durContentIndex = 7;
    books[1].updateFlag = true;
    books.removeLast();
    items.update(ItemListModel::itemsOf(books));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 1);
    EXPECT_EQ(items.at(0)->searchItem->durContentIndex, 7);
    EXPECT_EQ(items.at(3), nullptr);

    // The item is changed in place, so the model cannot know until refresh() evaluates the
    // selection again. Only row 2 looks different, which takes the count from 1 to 2.
    items.at(2)->searchItem->group = "chosen";
    items.refresh();
    EXPECT_EQ(changed.size(), 2);
    EXPECT_EQ(shown(items, 2, "selected"), true);

    books.append(book(5));
    items.update(ItemListModel::itemsOf(books));
    EXPECT_EQ(shown(items, 3, "name").toString(), "书5");
    EXPECT_EQ(reset.size(), 0);
}

TEST(ItemListModel, NeverReadsAStoredChapterList) {
    SearchItem item = book(1);
    // The callback that would read the chapters throws, so any access to the list fails the test.
    // The name 第十章 is supplied beside it and must suffice.
    item.chapters = ChapterList(10, "第十章", "key", []() -> QList<ChapterItem> { throw Error("read"); });

    ItemListModel items;
    items.reset(ItemListModel::itemsOf({item}));
    items.refresh();
    EXPECT_EQ(shown(items, 0, "latestChapter").toString(), "第十章");
}

}  // namespace
}  // namespace qoru
