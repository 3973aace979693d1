/*
 * Checks `updateFavorites`, which asks each favorite's site for its chapter list and stores what
 * is new. Replies held back by a completer leave room for other writes, such as saved progress, a
 * move or a deletion, between a request and its answer. The tests then read the records to see
 * that the late result was merged into the favorite as it had become and did not overwrite it.
 */
#include "page/favorite/update_check.h"

#include "database/reading_progress.h"
#include "page/favorite/favorite_edits.h"
#include "shelf_fixture.h"

namespace qoru {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

class UpdateCheck : public ShelfTest {
protected:
    static QList<qint64> shelve(const QList<SearchItem>& items) {
        QList<qint64> ids;
        for (const SearchItem& item : items) ids.append(await(FavoriteManage::update(item)));
        return ids;
    }

    /// The book's chapter list waits for the completer.
    Completer<SiteReply> holdBack(int number) {
        // The route keeps a copy that shares its state with the returned completer, so the test
        // can answer after this method has ended.
        const Completer<SiteReply> reply;
        site.routeWaiting(*book(number).url, [reply](SiteRequest) { return reply.future(); });
        return reply;
    }

    bool isAsked(int number) {
        return waitUntil([&] { return !site.requestsTo(*book(number).url).isEmpty(); });
    }

    ToastSpy toasts;
};

TEST_F(UpdateCheck, StoresOnlyLongerLists) {
    QList<SearchItem> items;
    for (int number = 1; number <= 7; ++number) items.append(book(number));
    // Books 5 to 7 are not asked at all: updates are switched off, the book is local, or its rule
    // is missing. That leaves four requests for seven books.
    items[4].enableUpdate = false;
    items[5].siteId = kLocalBookSiteId;
    items[6].siteId = "deleted";
    // An empty list counts as a failure and is reported. Two chapters are fewer than the three
    // stored and three are no more, so both are passed over in silence.
    site.route("/b/1", listing(1, 0));
    site.route("/b/2", listing(2, 2));
    site.route("/b/3", listing(3, 3));
    site.route("/b/4", listing(4, 5));
    await(updateFavorites(shelve(items), {}));

    EXPECT_EQ(site.requests().size(), 4);
    EXPECT_THAT(toasts.messages, ElementsAre("[书1]更新章节失败!"));
    for (const int number : {1, 2, 3}) {
        EXPECT_EQ(stored(number)->chapters->size(), 3);
        EXPECT_FALSE(stored(number)->updateFlag || stored(number)->updateTime);
    }
    EXPECT_TRUE(stored(4)->updateFlag && stored(4)->updateTime);
    EXPECT_EQ(stored(4)->chaptersCount, 5);
    EXPECT_EQ(stored(4)->lastChapter, "第5章 山雨欲来");
}

TEST_F(UpdateCheck, WritesOntoTheFavoriteAsItIsThen) {
    const QList<qint64> ids = shelve({book(1), book(2), book(3)});
    const auto first = holdBack(1);
    const auto second = holdBack(2);
    auto walk = updateFavorites(ids, {});

    ASSERT_TRUE(isAsked(1));
    await(saveReadingProgress(readAt(book(1), 2, 100)));
    await(moveFavorites({ids[0]}, "在读"));
    first.complete(listing(1, 5));
    ASSERT_TRUE(isAsked(2));
    // Book 2 is removed while its reply is pending and must not come back with it. Book 3 is
    // removed before its turn and must not be asked for.
    await(removeFavorites({ids[1], ids[2]}));
    second.complete(listing(2, 5));
    await(std::move(walk));

    EXPECT_EQ(stored(1)->chapters->size(), 5);
    EXPECT_EQ(stored(1)->durChapterIndex, 2);
    EXPECT_EQ(stored(1)->group, "在读");
    EXPECT_THAT(FavoriteManage::collection().ids(), ElementsAre(ids[0]));
    EXPECT_TRUE(site.requestsTo("/b/3").isEmpty());
}

TEST_F(UpdateCheck, ThePositionStaysInItsChapterWhenTheListIsReordered) {
    QList<ChapterItem> newestFirst = book(1, 5).chapters->items();
    // Chapter 2 stands at index 1 in the old list. In the order 5, 4, 3, 2, 1 it is at index 3,
    // where the position has to follow it.
    std::ranges::reverse(newestFirst);
    site.route("/b/1", listing(newestFirst));
    await(updateFavorites(shelve({readAt(book(1), 1, 100)}), {}));
    EXPECT_EQ(stored(1)->durChapterIndex, 3);
}

TEST_F(UpdateCheck, AReaderThatWasOpenMeanwhileUndoesNothing) {
    site.route("/b/1", listing(1, 5));
    const QList<qint64> ids = shelve({book(1)});
    await(updateFavorites(ids, {}));
    await(moveFavorites({ids[0]}, "在读"));

    // This reader still holds the three chapters from before the check. Its position is taken
    // over, but not its shorter list, its empty group or its unset flag.
    await(saveReadingProgress(readAt(book(1), 2, 100)));
    EXPECT_EQ(stored(1)->durChapterIndex, 2);
    EXPECT_EQ(stored(1)->group, "在读");
    EXPECT_EQ(stored(1)->chapters->size(), 5);
    EXPECT_TRUE(stored(1)->updateFlag);

    // This copy starts from the stored five chapters, so its cleared flag counts.
    SearchItem opened = readAt(*stored(1), 4, 200);
    opened.updateFlag = false;
    await(saveReadingProgress(opened));
    EXPECT_FALSE(stored(1)->updateFlag);
}

TEST_F(UpdateCheck, ASlowSiteIsLeftBehindAndStillStored) {
    const auto slow = holdBack(1);
    site.route("/b/2", listing(2, 5));
    // After 50 ms the check reports book 1 and turns to book 2. The pending request is not given
    // up, so its answer is stored when it does come.
    await(updateFavorites(shelve({book(1), book(2)}), {}, 50ms));
    EXPECT_EQ(toasts.messages.value(0), "书1 章节更新超时");
    EXPECT_TRUE(waitUntil([] { return stored(2)->updateFlag; }));

    slow.complete(listing(1, 5));
    EXPECT_TRUE(waitUntil([] { return stored(1)->updateFlag; }));
}

}  // namespace
}  // namespace qoru
