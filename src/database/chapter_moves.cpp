/*
 * Keeps cached chapters and bookmarks with their chapters when a list is reordered or an item gets
 * another address. movesBetween or mirroredMoves makes a table from old to new index, and
 * moveChapters applies it to the cache entries and the bookmark record. moveCache changes the
 * address instead and leaves bookmarks alone. A cache entry's id depends on address and index, so
 * entries are read, removed and stored anew, all in the caller's transaction.
 */
#include "database/chapter_moves.h"

#include <QHash>

#include "database/database.h"
#include "model/book_mark.h"
#include "model/cache_data_item.h"
#include "utils/utils.h"

namespace qoru {
namespace {

using Key = std::optional<QString> ChapterItem::*;

// Stands for a text that several chapters share, and in lookups also for one that is not found;
// neither can be matched.
constexpr qint64 kAmbiguous = -1;

QHash<QString, qint64> indexBy(const ChapterList& chapters, Key key) {
    QHash<QString, qint64> indexes;
    for (qint64 index = 0; const ChapterItem& chapter : chapters) {
        const std::optional<QString>& text = chapter.*key;
        // Repeats stay ambiguous however many follow: the names A, B, A give A -1 and B 1. A
        // chapter without a text is left out but still counts as a place.
        if (!Utils::empty(text)) indexes.insert(*text, indexes.contains(*text) ? kAmbiguous : index);
        ++index;
    }
    return indexes;
}

QList<CacheDataItem> cachedChapters(Transaction& transaction, const SearchItem& item, qsizetype count) {
    const auto cache = transaction.collection<CacheDataItem>();
    QList<CacheDataItem> entries;
    for (qsizetype index = 0; index < count; ++index) {
        auto entry = cache.get(CacheDataItem::idOf(textOrNull(item.siteId), textOrNull(item.url), index));
        // Chapters that were never cached leave gaps, so an entry's place in the result is not its
        // chapter index.
        if (entry) entries.append(std::move(*entry));
    }
    return entries;
}

void moveBookmarks(Transaction& transaction, const SearchItem& item, const ChapterMoves& moves) {
    auto collection = transaction.collection<BookMarkDataItem>();
    auto bookmarks = collection.get(bookmarksIdOf(item));
    if (!bookmarks) return;
    for (BookMarkItem& bookmark : bookmarks->items) followMove(bookmark.chapterIndex, moves);
    collection.put(*bookmarks);
}

}  // namespace

qint64 bookmarksIdOf(const SearchItem& item) {
    return BookMarkDataItem::idOf(textOrNull(item.siteId), textOrNull(item.url), item.siteType.value_or(0));
}

ChapterMoves movesBetween(const ChapterList& before, const ChapterList& after) {
    ChapterMoves moves(before.size());
    std::vector<bool> taken(after.size());
    bool anyMoved = false;
    // All addresses are matched before names are tried, so a name only fills places still open on
    // both sides.
    for (const Key key : {&ChapterItem::url, &ChapterItem::name}) {
        const QHash<QString, qint64> oldIndexes = indexBy(before, key);
        const QHash<QString, qint64> newIndexes = indexBy(after, key);
        for (const auto& [text, from] : oldIndexes.asKeyValueRange()) {
            const qint64 to = newIndexes.value(text, kAmbiguous);
            // `taken` keeps two old chapters from landing on one new index, where the second would
            // overwrite the first. If old 0 has gone to 2 by address, old 1 cannot go there by
            // name.
            if (from == kAmbiguous || to == kAmbiguous || moves[from] || taken[to]) continue;
            moves[from] = to;
            taken[to] = true;
            anyMoved = anyMoved || from != to;
        }
    }
    // Chapters that were only added or lost do not count as moves; the empty table makes
    // moveChapters do nothing.
    return anyMoved ? moves : ChapterMoves();
}

// Reverses a list: a count of 3 gives 2, 1, 0.
ChapterMoves mirroredMoves(qsizetype count) {
    ChapterMoves moves;
    while (count > 0) moves.emplace_back(--count);
    return moves;
}

void followMove(std::optional<qint64>& chapterIndex, const ChapterMoves& moves) {
    // A missing or negative index becomes a huge size_t, so the bound check below leaves it alone.
    const auto index = size_t(chapterIndex.value_or(-1));
    if (index < moves.size() && moves[index]) chapterIndex = moves[index];
}

void moveChapters(Transaction& transaction, const SearchItem& item, const ChapterMoves& moves) {
    if (moves.empty()) return;
    QList<CacheDataItem> entries = cachedChapters(transaction, item, std::ssize(moves));
    auto cache = transaction.collection<CacheDataItem>();
    // Everything is removed before anything is stored. If chapters 0 and 1 swap, storing 0 as 1
    // and then removing the old 1 would delete the entry just moved. The ids must also be taken
    // before chapterIndex changes.
    for (const CacheDataItem& entry : entries) cache.remove(entry.recordId());
    for (CacheDataItem& entry : entries) {
        const std::optional<qint64> to = moves.at(entry.chapterIndex);
        if (!to) continue;
        entry.chapterIndex = *to;
        cache.put(entry);
    }
    moveBookmarks(transaction, item, moves);
}

void moveCache(Transaction& transaction, const SearchItem& from, const SearchItem& to, qsizetype count) {
    QList<CacheDataItem> entries = cachedChapters(transaction, from, count);
    const QString fromUrl = textOrNull(from.url);
    const QString toUrl = textOrNull(to.url);
    if (from.isLocalBook()) {
        const auto cache = transaction.collection<CacheDataItem>();
        // A book's pictures are numbered from 0 without gaps, as far as this loop goes: the first
        // missing number ends it.
        for (qsizetype number = 0;; ++number) {
            auto picture = cache.get(*CacheDataItem::bookPictureId(CacheDataItem::bookPictureUrl(fromUrl, number)));
            if (!picture) break;
            entries.append(std::move(*picture));
        }
        for (CacheDataItem& entry : entries)
            entry.content = CacheDataItem::withBookPicturesMoved(entry.content, fromUrl, toUrl);
    }
    // The entries are in memory by now, so both addresses can be emptied. Clearing the target
    // keeps its old chapters beyond `count` from mixing with the moved ones.
    removeCache(transaction, from);
    removeCache(transaction, to);
    // Only the address changes; the entries keep the site id of `from`.
    for (CacheDataItem& entry : entries) entry.searchUrl = toUrl;
    transaction.collection<CacheDataItem>().putAll(entries);
}

void removeCache(Transaction& transaction, const SearchItem& item) {
    transaction.collection<CacheDataItem>().removeWhere("siteId = ? AND searchUrl = ?", textOrNull(item.siteId),
                                                        textOrNull(item.url));
}

}  // namespace qoru
