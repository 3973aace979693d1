/*
 * Changes a book's chapters, address or source through ItemRecords and checks that the records
 * tied to it follow. One book has a favorite, a history entry, cached texts by chapter index and a
 * bookmark record, and their ids contain its site and address, so a change of either means moving
 * them together. The tests shelve a book, change the shared item, then read the records back
 * through their managers. Where two records of a book meet, the one read last supplies the
 * position.
 */
#include "database/item_records.h"

#include "database/book_mark_data_item_manage.h"
#include "database/cache_data_item_manage.h"
#include "database/chapter_moves.h"
#include "database/favorite_manage.h"
#include "database/history_manage.h"
#include "support/books.h"
#include "support/library_fixture.h"
#include "utils/json.h"

namespace qoru {
namespace {

using testing::ElementsAre;

class ItemRecordsTest : public LibraryTest {
protected:
    /// Shelves the item with each chapter's name as its cached text, and a bookmark in the first.
    static ItemRecords::Item shelve(const SearchItem& item) {
        await(FavoriteManage::update(item));
        // For "abc" the entry at index 1 has the text "b". After a change the text therefore tells
        // which chapter an entry came from, and its index where it went.
        for (qint64 index = 0; const ChapterItem& chapter : *item.chapters) {
            await(CacheDataItemManage::update({*item.siteId, *item.url, 0, index++, *chapter.name}));
        }
        await(BookMarkDataItemManage::update({*item.siteId, *item.url, *item.siteType, 0, {{.chapterIndex = 0}}}));
        return std::make_shared<SearchItem>(item);
    }

    static SearchItem lettered(const QString& letters, const QString& url = "/b/1", const QString& urlSuffix = {}) {
        SearchItem item = book(1);
        item.url = url;
        QList<ChapterItem> chapters;
        for (const QChar letter : letters) chapters.append({.name = letter, .url = letter + urlSuffix});
        item.chapters = chapters;
        return item;
    }

    /// The cached texts by index, with "-" for none.
    static QString cache(const SearchItem& item, int count) {
        QString texts;
        for (int index = 0; index < count; ++index) {
            const auto entry = CacheDataItemManage::getSync(CacheDataItem::idOf(*item.siteId, *item.url, index));
            texts += entry ? entry->content : "-";
        }
        return texts;
    }

    static std::optional<qint64> bookmarked(const SearchItem& item) {
        const auto id = BookMarkDataItem::idOf(*item.siteId, *item.url, *item.siteType);
        // value() throws when there is no record, so a lost bookmark record fails the test instead
        // of passing for a null index.
        return BookMarkDataItemManage::getSync(id).value().items.at(0).chapterIndex;
    }

    static SearchItem stored(const SearchItem& item) { return *FavoriteManage::isFavorite(item).value().searchItem; }

    static SearchItem readAt(SearchItem item, qint64 chapter, qint64 time) {
        // The parameter is a copy, so the caller's item stays as it was. lastReadTime is what
        // decides between two positions.
        item.durChapterIndex = chapter;
        item.lastReadTime = time;
        return item;
    }

    static QCoro::Task<> setUrl(const ItemRecords::Item& item, const QString& url) {
        return ItemRecords::update(item, [url](SearchItem& target) { target.url = url; });
    }
};

TEST_F(ItemRecordsTest, CachedChaptersAndBookmarksFollowTheirChaptersInAFetchedList) {
    // Each book starts as "abc" with its bookmark on a. "xabc" moves the texts one place on, which
    // leaves index 0 empty and the bookmark at 1, and "ac" drops the text of b and moves c to 1.
    // With "?t=2" the chapters are still matched by name though their addresses differ. "xyz" has
    // no chapter in common, and then texts and bookmark stay where they are.
    const struct {
        QString letters, urlSuffix, cache;
        int bookmark;
    } cases[] = {
        {"abcd", "", "abc-", 0},    {"cba", "", "cba-", 2}, {"xabc", "", "-abc", 1},
        {"cba", "?t=2", "cba-", 2}, {"ac", "", "ac--", 0},  {"xyz", "", "abc-", 0},
    };
    for (int number = 0; const auto& c : cases) {
        // A new address for each case keeps the records of earlier cases out.
        const auto item = shelve(lettered("abc", QString::number(++number)));
        await(ItemRecords::storeChapters(item, {*lettered(c.letters, {}, c.urlSuffix).chapters}));
        EXPECT_EQ(cache(*item, 4), c.cache) << c.letters;
        EXPECT_EQ(bookmarked(*item), c.bookmark) << c.letters;
        EXPECT_EQ(stored(*item).chapters, item->chapters);
    }
}

TEST_F(ItemRecordsTest, ReversingALocalBookKeepsEveryChapterEvenOfOneName) {
    SearchItem local = readAt(lettered("abcd"), 1, 5);
    local.siteId = kLocalBookSiteId;
    const auto item = shelve(local);
    await(ItemRecords::reverseChapters(item));
    EXPECT_EQ(cache(*item, 4), "dcba");
    // The index stays at 1 while the list turns round, so the chapter named there changes from b
    // to c.
    EXPECT_EQ(stored(*item).durChapterIndex, 1);
    EXPECT_EQ(stored(*item).durChapter, "c");

    // Chapters with one name and no address cannot be told apart, so the reversal must go by
    // position. The cache still holds "dcba" from the first reversal, and the second brings back
    // "abcd".
    item->chapters = QList<ChapterItem>(4, {.name = "无题"});
    await(FavoriteManage::update(*item));
    await(ItemRecords::reverseChapters(item));
    EXPECT_EQ(cache(*item, 4), "abcd");
}

TEST_F(ItemRecordsTest, NoChangeUndoesProgressSavedThroughAnotherCopy) {
    const auto item = shelve(readAt(lettered("abc"), 0, 5));
    // The stored favorite is now ahead of item, which still says chapter 0 at time 5. Each call
    // below starts from that older copy and may put only its own change into the newer record.
    await(FavoriteManage::update(readAt(*item, 2, 9)));

    await(ItemRecords::update(item, [](SearchItem& target) { target.cover = "new"; }));
    await(ItemRecords::storeChapters(item, {*lettered("abcd").chapters}));
    await(ItemRecords::reverseChapters(item));
    await(ItemRecords::addFavorite(item, "甲"));
    EXPECT_EQ(stored(*item).durChapterIndex, 2);
    EXPECT_EQ(stored(*item).cover, "new");
    EXPECT_EQ(stored(*item).group, "甲");
}

TEST_F(ItemRecordsTest, ANewAddressTakesAllRecordsAlong) {
    const SearchItem before = readAt(lettered("abc"), 2, 5);
    const auto item = shelve(before);
    await(HistoryManage::update(before));

    await(setUrl(item, "/moved"));
    EXPECT_EQ(FavoriteManage::collection().ids().size(), 1);
    EXPECT_EQ(stored(*item).durChapterIndex, 2);
    EXPECT_EQ(cache(*item, 3), "abc");
    // before is a separate copy that keeps the old address, so it still leads to the ids the texts
    // had, where none may remain.
    EXPECT_EQ(cache(before, 3), "---");
    EXPECT_EQ(bookmarked(*item), 0);
    EXPECT_THAT(HistoryManage::collection().ids(), ElementsAre(HistoryItem{*item}.recordId()));
}

TEST_F(ItemRecordsTest, AnItemThatArrivesAtAFavoritesAddressKeepsThatProgress) {
    SearchItem favorite = readAt(lettered("abc", "/real"), 2, 5);
    favorite.group = "甲";
    shelve(favorite);

    // This item is not shelved. Its new address makes it the same book as the favorite, so it
    // takes over that progress and group instead of overwriting them with its blank ones.
    const auto hit = std::make_shared<SearchItem>("书1", "site", "站", SiteType::novel, "/alias");
    await(setUrl(hit, "/real"));
    EXPECT_EQ(hit->durChapterIndex, 2);
    EXPECT_EQ(hit->group, "甲");
    EXPECT_EQ(cache(*hit, 3), "abc");

    // The arriving item was read at 9, after the favorite's 5, so its position and texts win. The
    // groups are joined, its own first.
    SearchItem later = readAt(lettered("xyz", "/other"), 1, 9);
    later.group = "乙";
    await(setUrl(shelve(later), "/real"));
    EXPECT_EQ(FavoriteManage::collection().ids().size(), 1);
    EXPECT_EQ(stored(favorite).durChapterIndex, 1);
    EXPECT_EQ(stored(favorite).group, "乙|甲");
    EXPECT_EQ(cache(favorite, 3), "xyz");
}

TEST_F(ItemRecordsTest, BookmarksGoToTheNewSourceBesideThoseAlreadyThere) {
    const auto item = shelve(readAt(lettered("abc"), 2, 5));
    const auto marks = [](const SearchItem& at) {
        const auto record = BookMarkDataItemManage::getSync(bookmarksIdOf(at));
        QStringList texts;
        for (const BookMarkItem& mark : record.value_or(BookMarkDataItem()).items)
            texts.append(mark.text.value_or("-") + QString::number(mark.chapterIndex.value_or(-1)));
        return texts;
    };
    await(BookMarkDataItemManage::add(*item, {.chapterIndex = 1, .text = "甲"}));
    SearchItem copy = lettered("abcd", "/b/9");
    copy.siteId = "other";
    await(BookMarkDataItemManage::add(copy, {.chapterIndex = 3, .text = "乙"}));
    await(BookMarkDataItemManage::add(copy, {.chapterIndex = 2, .text = "甲"}));
    const SearchItem before = *item;

    await(ItemRecords::replaceSource(item, copy, {*copy.chapters}));
    EXPECT_EQ(item->siteId, "other");
    EXPECT_THAT(marks(before), ElementsAre());
    // The mark without text and 甲 move over from item. The copy's 甲 at chapter 2 gives way to the
    // moved one with the same text, and 乙 stays, placed after them.
    EXPECT_THAT(marks(*item), ElementsAre("-0", "甲1", "乙3"));
}

TEST_F(ItemRecordsTest, AChangeOfSourceKeepsThePositionReadLastAndTheShelfPlaceOfEitherSite) {
    // The book is at chapter 2 here, shelved at 100, and at chapter 1 on the other site, shelved there at 50.
    const struct {
        // The later read time picks the chapter: 9 here against 5 there gives 2, and the reverse
        // gives 1. createTime is 50 when the book is shelved there. A history entry there brings
        // progress but no shelf place, hence 100 in that case.
        const char* name;
        bool shelvedHere;
        qint64 readHere;
        std::optional<qint64> shelvedThereRead, historyThereRead;
        qint64 chapter, createTime;
    } cases[] = {
        {"read here later", true, 9, 5, {}, 2, 50},     {"read there later", true, 5, 9, {}, 1, 50},
        {"only shelved there", false, 5, 9, {}, 1, 50}, {"only in the history there", true, 5, {}, 9, 1, 100},
        {"only shelved here", true, 5, {}, {}, 2, 100},
    };
    for (int number = 0; const auto& c : cases) {
        ++number;
        SearchItem here = readAt(lettered("abc", u"/a/%1"_s.arg(number)), 2, c.readHere);
        here.createTime = 100;
        const auto item = c.shelvedHere ? shelve(here) : std::make_shared<SearchItem>(here);
        await(HistoryManage::update(here));
        SearchItem there = lettered("abcd", u"/b/%1"_s.arg(number));
        there.siteId = "other";
        there.createTime = 50;
        if (c.shelvedThereRead) await(FavoriteManage::update(readAt(there, 1, *c.shelvedThereRead)));
        if (c.historyThereRead) await(HistoryManage::update(readAt(there, 1, *c.historyThereRead)));

        await(ItemRecords::replaceSource(item, there, {*there.chapters}));
        EXPECT_EQ(item->durChapterIndex, c.chapter) << c.name;
        EXPECT_EQ(item->createTime, c.createTime) << c.name;
        EXPECT_EQ(stored(there).durChapterIndex, c.chapter) << c.name;
        EXPECT_EQ(stored(there).durChapter, *there.chapters->at(c.chapter).name) << c.name;
        EXPECT_EQ(stored(there).createTime, c.createTime) << c.name;
        EXPECT_FALSE(HistoryManage::collection().get(HistoryItem{here}.recordId())) << c.name;
        const auto entry = HistoryManage::collection().get(HistoryItem{there}.recordId());
        EXPECT_EQ(entry.value_or(HistoryItem()).searchItem.value_or(SearchItem()).durChapterIndex, c.chapter) << c.name;
    }
    // One entry for each case means that the old source's entry was moved, not copied.
    EXPECT_EQ(HistoryManage::collection().ids().size(), std::size(cases));
}

TEST_F(ItemRecordsTest, OneLocalBookNeverReplacesAnother) {
    SearchItem first = lettered("ab", "/1.txt");
    SearchItem second = lettered("xy", "/2.txt");
    first.siteId = second.siteId = kLocalBookSiteId;
    shelve(first);
    const auto item = shelve(second);

    EXPECT_THROW(await(setUrl(item, "/1.txt")), Error);
    // The refusal must leave the item in memory as it was too, although the change function
    // assigns the new address.
    EXPECT_EQ(item->toJsonParse(), second.toJsonParse());
    EXPECT_EQ(item->chapters, second.chapters);
    EXPECT_EQ(cache(first, 2) + cache(second, 2), "abxy");
}

}  // namespace
}  // namespace qoru
