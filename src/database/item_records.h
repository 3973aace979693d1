#pragma once

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

#include "model/search_item.h"

namespace qoru {

/// A chapter list as its site gave it.
struct FetchedChapters {
    ChapterList chapters;
    std::optional<QString> url;  ///< Where it came from.
    qint64 time = nowMilliseconds();
};

/// Keeps an item that pages share in step with all that is stored about it: its favorite, history entry,
/// cached chapters and bookmarks. For the UI thread.
///
/// A call changes the item at once, and the records in one transaction that starts from what is stored
/// then, so it never undoes progress saved through another copy of the item. When that transaction fails,
/// the call throws and the item is as before.
class ItemRecords {
public:
    using Item = std::shared_ptr<SearchItem>;

    /// Runs once for the item and, on the writer thread, once for its favorite.
    using Change = std::function<void(SearchItem&)>;

    ItemRecords() = delete;

    /// Gives the item the groups, position, chapters, settings and the fields set by hand of its favorite, if
    /// it is one.
    static void takeFavoriteState(SearchItem& item);

    /// The same, but an item that has chapters and was read no earlier than its favorite takes only the groups
    /// and the fields set by hand.
    static void catchUp(SearchItem& item);

    /// Gives an item that has chapters of its own the groups of its favorite, and its position or the last chapter.
    static void takeFavoritePlace(SearchItem& item);

    /// When the change gives the item another `url` or `siteType`, its records move there. If another
    /// favorite is there already, the one read last stays, in the groups of both; two local books are refused.
    static QCoro::Task<> update(Item item, Change change);

    /// These two keep the index of the current chapter. Cached chapters and bookmarks follow their chapters.
    static QCoro::Task<> storeChapters(Item item, FetchedChapters fetched, Change also = {});
    static QCoro::Task<> reverseChapters(Item item);

    /// Gives the item's favorite the list, marked as updated, if that is longer than the one it holds by then.
    /// Its position, cached chapters and bookmarks follow their chapters. Without a favorite, nothing is stored.
    static QCoro::Task<> storeNewChapters(const SearchItem& item, const FetchedChapters& fetched);

    /// Makes the item `copy`, the same work on another site, at the same position or the last chapter. When
    /// the work is on the shelf or in the history on that site already, the position read last wins and the
    /// book keeps the earlier place on the shelf. Its bookmarks and its history entry go along, the bookmarks
    /// keeping their chapters' indexes as the position does; its cached chapters go.
    static QCoro::Task<> replaceSource(Item item, SearchItem copy, FetchedChapters fetched);

    /// Puts the item on the shelf as added now, in exactly these groups.
    static QCoro::Task<> addFavorite(Item item, QString group);

    /// A local book's chapters go with it.
    static QCoro::Task<> removeFavorite(Item item);

    /// Deletes the item's cached chapters; false, instead, for a favorite and for a local book.
    static QCoro::Task<bool> dropCacheUnlessKept(const SearchItem& item);
};

}  // namespace qoru
