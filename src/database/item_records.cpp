/*
 * Keeps an open item and its stored favorite, history entry, bookmarks and cached chapters in step
 * when it is edited, moved or given new chapters. A method that takes the open item as an Item
 * builds the new state, packs the database writes into one transaction and hands both to commit,
 * which shows the change at once and takes it back on failure. Edits are applied to the favorite
 * as read inside the transaction, so what the open item lacks is not lost. Cached chapters are
 * refiled before the new list is put, because the old list is read from the favorite.
 */
#include "database/item_records.h"

#include <algorithm>

#include "database/chapter_moves.h"
#include "database/data_base_utils.h"
#include "database/favorite_manage.h"
#include "database/history_manage.h"
#include "database/sqlite.h"
#include "model/book_mark.h"
#include "model/cache_data_item.h"
#include "utils/text.h"

namespace qoru {
namespace {

using Work = std::function<void(Transaction&)>;

// Null when the item is not on the shelf. Called inside a transaction's work, it sees what that
// transaction has written so far.
std::optional<SearchItem> favoriteOf(const SearchItem& item) {
    return FavoriteManage::isFavorite(item).value_or(FavoriteItem()).searchItem;
}

ChapterList chaptersOf(const SearchItem& item) {
    return item.chapters.value_or(ChapterList());
}

// Equal times give false, so a tie keeps the moving favorite in moveRecords and the entry already
// there in moveHistory.
bool readLater(const SearchItem& a, const SearchItem& b) {
    return a.lastReadTime > b.lastReadTime;
}

void takeState(SearchItem& item, const SearchItem& from) {
    item.takeReadingState(from);
    item.takeUserFields(from);
    item.group = from.group;
    item.chapters = chaptersOf(from);
    item.chaptersCount = from.chaptersCount;
    item.enableUpdate = from.enableUpdate;
    item.switchNetworkAdapter = from.switchNetworkAdapter;
    item.updateTime = from.updateTime;
}

// The item's own groups come first and shared names stay once: a, b joined with b, c gives
// "a|b|c".
void joinGroups(SearchItem& item, const SearchItem& other) {
    QStringList names = item.groups() + other.groups();
    names.removeDuplicates();
    item.group = names.join(u'|');
}

void takeChapters(SearchItem& item, const FetchedChapters& fetched) {
    item.chapters = fetched.chapters;
    item.chaptersCount = fetched.chapters.size();
    item.chapterUrl = fetched.url;
    item.updateTime = fetched.time;
    // An item that had no position starts at the first chapter; an existing index is left as it
    // is, even if the new list is shorter.
    item.durChapterIndex = item.durChapterIndex.value_or(0);
}

void nameCurrentChapter(SearchItem& item) {
    const ChapterList chapters = chaptersOf(item);
    const qint64 index = item.durChapterIndex.value_or(-1);
    if (index >= 0 && index < chapters.size()) item.durChapter = chapters.at(index).name.value_or(QString());
}

void clampPosition(SearchItem& item) {
    if (!item.durChapterIndex) return;
    // With 10 chapters, index 14 becomes 9 and durChapter takes the name of that last chapter.
    item.durChapterIndex = std::clamp<qint64>(*item.durChapterIndex, 0, chaptersOf(item).size() - 1);
    nameCurrentChapter(item);
}

/// Cached chapters are filed by the favorite's list, which may be newer than the item's.
ChapterMoves refileFor(Transaction& transaction, const SearchItem& item, const ChapterList& chapters) {
    // Has to run before the new list is put into the favorite: the old list comes from there, and
    // comparing the new list with itself would leave the cached chapters misfiled.
    ChapterMoves moves;
    try {
        moves = movesBetween(chaptersOf(favoriteOf(item).value_or(item)), chapters);
    } catch (const DatabaseError&) {
        // The stored list is damaged, and storing the new one is what mends it.
    }
    moveChapters(transaction, item, moves);
    return moves;
}

void changeFavorite(Transaction& transaction, const SearchItem& item, const ItemRecords::Change& change) {
    std::optional<SearchItem> favorite = favoriteOf(item);
    if (!favorite) return;
    change(*favorite);
    transaction.collection<FavoriteItem>().put({favorite});
}

void moveHistory(Transaction& transaction, const SearchItem& from, const SearchItem& to) {
    auto history = transaction.collection<HistoryItem>();
    auto entry = history.get(HistoryItem{from}.recordId());
    if (!entry || !entry->searchItem) return;
    // Taken out under the old id before the address changes. If the id turns out the same, the
    // lookup below finds nothing and the entry is put back.
    history.remove(entry->recordId());
    entry->searchItem->url = to.url;
    entry->searchItem->siteType = to.siteType;
    if (to.isLocalBook()) entry->searchItem->cover = to.cover;
    const auto there = history.get(entry->recordId());
    if (!there || !there->searchItem || readLater(*entry->searchItem, *there->searchItem)) history.put(*entry);
}

/// Those already there stay when no moving bookmark has their name.
void moveBookmarks(Transaction& transaction, const SearchItem& from, const SearchItem& to) {
    auto collection = transaction.collection<BookMarkDataItem>();
    auto bookmarks = collection.get(bookmarksIdOf(from));
    if (!bookmarks) return;
    collection.remove(bookmarks->recordId());
    bookmarks->siteId = textOrNull(to.siteId);
    bookmarks->searchUrl = textOrNull(to.url);
    bookmarks->siteType = to.siteType.value_or(0);
    const BookMarkDataItem others = collection.get(bookmarks->recordId()).value_or(BookMarkDataItem());
    for (const BookMarkItem& there : others.items) {
        // With A and B moving to a place that holds B and C, the result is A, B, C, with B from
        // the moving item.
        if (std::ranges::count(bookmarks->items, there.text, &BookMarkItem::text) == 0) bookmarks->items.append(there);
    }
    collection.put(*bookmarks);
}

// Settles which favorite survives when both addresses have one: the one read later, with the
// groups of both. Cached chapters go with the winner, so when the address differs those of `from`
// are either dropped or moved.
void moveRecords(Transaction& transaction, const SearchItem& from, const SearchItem& to,
                 const ItemRecords::Change& change) {
    std::optional<SearchItem> favorite = favoriteOf(from);
    const std::optional<SearchItem> there = favoriteOf(to);
    if (there && to.isLocalBook()) throw Error(u"已有本地书籍使用该地址"_s);

    if (there && (!favorite || readLater(*there, *favorite))) {
        if (from.url != to.url) removeCache(transaction, from);
        const SearchItem leaving = favorite.value_or(SearchItem());
        favorite = there;
        joinGroups(*favorite, leaving);
    } else {
        if (from.url != to.url) moveCache(transaction, from, to, chaptersOf(favorite.value_or(from)).size());
        if (there) joinGroups(*favorite, *there);
    }
    if (favorite) {
        change(*favorite);
        // Remove comes before put, which matters should both ids be the same: the other order
        // would delete the moved favorite.
        transaction.collection<FavoriteItem>().remove(FavoriteItem::idOf(from));
        transaction.collection<FavoriteItem>().put({favorite});
    }
    moveHistory(transaction, from, to);
    moveBookmarks(transaction, from, to);
}

std::optional<SearchItem> historyOf(const SearchItem& item) {
    const auto entry = HistoryManage::collection().get(HistoryItem{item}.recordId());
    if (entry && entry->searchItem && entry->searchItem->isSameItem(item)) return entry->searchItem;
    return std::nullopt;
}

void takeLaterPosition(SearchItem& item, const std::optional<SearchItem>& other) {
    if (other && readLater(*other, item)) item.takePosition(*other);
}

/// `item` as it is on the other site. What its favorites and history entries on either site know goes
/// along: the position read last, the groups of both, what the user set by hand, and the time the book
/// came onto the shelf.
SearchItem switched(SearchItem item, const SearchItem& copy, const FetchedChapters& fetched) {
    const std::optional<SearchItem> favorite = favoriteOf(item);
    std::optional<qint64> shelved;
    if (favorite) {
        item.group = favorite->group;
        item.takeUserFields(*favorite);
        shelved = favorite->createTime;
    }
    // Both lookups go by the item's identity, so they must come before changeTo; the same pair
    // afterwards asks about the new site.
    takeLaterPosition(item, favorite);
    takeLaterPosition(item, historyOf(item));
    item.changeTo(copy);
    if (const std::optional<SearchItem> there = favoriteOf(item)) {
        joinGroups(item, *there);
        const SearchItem mine = item;
        // Taking the other favorite's fields first and the item's own again after lets the item's
        // own win.
        item.takeUserFields(*there);
        item.takeUserFields(mine);
        takeLaterPosition(item, there);
        if (there->createTime) shelved = std::min(shelved.value_or(*there->createTime), *there->createTime);
    }
    takeLaterPosition(item, historyOf(item));
    if (shelved) item.createTime = *shelved;
    takeChapters(item, fetched);
    clampPosition(item);
    return item;
}

/// The history lists the book once, under its new source, where the later of its entries stood.
void replaceHistory(Transaction& transaction, const SearchItem& from, const SearchItem& to) {
    auto history = transaction.collection<HistoryItem>();
    const auto leaving = history.get(HistoryItem{from}.recordId());
    const auto there = history.get(HistoryItem{to}.recordId());
    if (!leaving && !there) return;
    if (leaving) history.remove(leaving->recordId());
    HistoryItem entry = HistoryManage::entryOf(to);
    const auto listedAt = [](const std::optional<HistoryItem>& one) {
        return one && one->searchItem ? one->searchItem->createTime : std::nullopt;
    };
    // A missing time compares as less than any other, so one time is enough; without either,
    // entryOf's present time stays.
    if (const auto listed = std::max(listedAt(leaving), listedAt(there))) entry.searchItem->createTime = listed;
    history.put(entry);
}

// The open item changes before the write is awaited and is put back whole when that throws, so
// item and database do not drift apart on a failure.
QCoro::Task<> commit(ItemRecords::Item item, SearchItem after, Work work) {
    const SearchItem before = std::exchange(*item, std::move(after));
    try {
        co_await DataBaseUtils::database().writeTxn(work);
    } catch (...) {
        *item = before;
        throw;
    }
}

/// A local book's pictures are named after its address, so its cover follows them when that changes.
ItemRecords::Change withCoverFollowing(ItemRecords::Change change, const SearchItem& before) {
    if (!before.isLocalBook()) return change;
    // The old address is copied now, and the change runs first, so that target.url is already the
    // new one when the cover is worked out.
    return [change, from = textOrNull(before.url)](SearchItem& target) {
        change(target);
        if (target.cover)
            target.cover = CacheDataItem::withBookPicturesMoved(*target.cover, from, textOrNull(target.url));
    };
}

}  // namespace

void ItemRecords::takeFavoriteState(SearchItem& item) {
    if (const auto favorite = favoriteOf(item)) takeState(item, *favorite);
}

// A favorite that was read later, or an item without chapters, means taking the whole state.
// Otherwise the item keeps its own position and chapters, and just the user's fields and the group
// come from the favorite.
void ItemRecords::catchUp(SearchItem& item) {
    const auto favorite = favoriteOf(item);
    if (!favorite) return;
    if (readLater(*favorite, item) || chaptersOf(item).isEmpty()) takeState(item, *favorite);
    item.takeUserFields(*favorite);
    item.group = favorite->group;
}

void ItemRecords::takeFavoritePlace(SearchItem& item) {
    const auto favorite = favoriteOf(item);
    if (!favorite) return;
    item.group = favorite->group;
    item.takeUserFields(*favorite);
    item.takePosition(*favorite);
    // The item keeps its own chapter list here, which may be shorter than the favorite's.
    clampPosition(item);
}

QCoro::Task<> ItemRecords::update(Item item, Change change) {
    change = withCoverFollowing(std::move(change), *item);
    SearchItem after = *item;
    change(after);
    const bool moves = !after.isSameItem(*item);
    if (moves) catchUp(after);
    const Work work = [before = *item, after, change, moves](Transaction& transaction) {
        moves ? moveRecords(transaction, before, after, change) : changeFavorite(transaction, before, change);
    };
    co_await commit(item, after, work);
    // Read again after the commit, since moveRecords may have merged in a favorite that was stored
    // at the new address.
    if (moves) catchUp(*item);
}

QCoro::Task<> ItemRecords::storeChapters(Item item, FetchedChapters fetched, Change also) {
    const Change change = [fetched, also](SearchItem& target) {
        takeChapters(target, fetched);
        if (also) also(target);
    };
    SearchItem after = *item;
    change(after);
    const Work work = [before = *item, chapters = fetched.chapters, change](Transaction& transaction) {
        refileFor(transaction, before, chapters);
        changeFavorite(transaction, before, change);
    };
    co_await commit(item, after, work);
}

QCoro::Task<> ItemRecords::storeNewChapters(const SearchItem& item, const FetchedChapters& fetched) {
    return DataBaseUtils::database().writeTxn([item, fetched](Transaction& transaction) {
        std::optional<SearchItem> favorite = favoriteOf(item);
        // A list that is not longer counts as no news: 120 stored and 120 fetched stores nothing.
        if (!favorite || fetched.chapters.size() <= chaptersOf(*favorite).size()) return;
        const ChapterMoves moves = refileFor(transaction, *favorite, fetched.chapters);
        if (favorite->lastReadTime) followMove(favorite->durChapterIndex, moves);
        takeChapters(*favorite, fetched);
        favorite->lastChapter = fetched.chapters.lastName();
        favorite->updateFlag = true;
        transaction.collection<FavoriteItem>().put({favorite});
    });
}

QCoro::Task<> ItemRecords::reverseChapters(Item item) {
    QList<ChapterItem> chapters = chaptersOf(*item).items();
    if (chapters.isEmpty()) co_return;
    std::ranges::reverse(chapters);
    const Change change = [reversed = ChapterList(chapters)](SearchItem& target) {
        target.chapters = reversed;
        target.chaptersCount = reversed.size();
        nameCurrentChapter(target);
    };
    SearchItem after = *item;
    change(after);
    const Work work = [before = *item, change](Transaction& transaction) {
        // The favorite's list may differ from the open one, so cached chapters are first filed by
        // the open list and then mirrored: in 10 chapters, index 2 ends at 7.
        refileFor(transaction, before, *before.chapters);
        moveChapters(transaction, before, mirroredMoves(before.chapters->size()));
        changeFavorite(transaction, before, change);
    };
    co_await commit(item, after, work);
}

QCoro::Task<> ItemRecords::replaceSource(Item item, SearchItem copy, FetchedChapters fetched) {
    const Work work = [before = *item, copy, fetched](Transaction& transaction) {
        // Worked out again here, so that the stored result rests on the records as they are when
        // the transaction runs; the copy below is what the open item shows.
        const SearchItem after = switched(before, copy, fetched);
        auto favorites = transaction.collection<FavoriteItem>();
        const std::optional<SearchItem> there = favoriteOf(after);
        if (there) refileFor(transaction, *there, fetched.chapters);
        // remove stands first so that it runs even when there is a favorite at the new source;
        // with the operands swapped, || would skip it and leave the old favorite.
        if (favorites.remove(FavoriteItem::idOf(before)) || there) favorites.put({after});
        removeCache(transaction, before);
        moveBookmarks(transaction, before, after);
        replaceHistory(transaction, before, after);
    };
    const SearchItem after = switched(*item, copy, fetched);
    co_await commit(item, after, work);
}

QCoro::Task<> ItemRecords::addFavorite(Item item, QString group) {
    SearchItem after = *item;
    after.group = group;
    const Work work = [after](Transaction& transaction) {
        SearchItem favorite = after;
        catchUp(favorite);
        // catchUp overwrites the group with that of an existing favorite, so the chosen one is set
        // again.
        favorite.group = after.group;
        favorite.createTime = nowMilliseconds();
        transaction.collection<FavoriteItem>().put({favorite});
    };
    co_await commit(item, after, work);
}

QCoro::Task<> ItemRecords::removeFavorite(Item item) {
    SearchItem after = *item;
    after.group = u""_s;
    const Work work = [after](Transaction& transaction) {
        transaction.collection<FavoriteItem>().remove(FavoriteItem::idOf(after));
        if (after.isLocalBook()) removeCache(transaction, after);
    };
    co_await commit(item, after, work);
}

QCoro::Task<bool> ItemRecords::dropCacheUnlessKept(const SearchItem& item) {
    return DataBaseUtils::database().writeTxn([item](Transaction& transaction) {
        // Checked inside the transaction, so a favorite whose write was asked for earlier is found
        // and its cache stays.
        if (item.isLocalBook() || favoriteOf(item)) return false;
        removeCache(transaction, item);
        return true;
    });
}

}  // namespace qoru
