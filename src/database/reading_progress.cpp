#include "database/reading_progress.h"

#include "database/chapter_moves.h"
#include "database/history_manage.h"
#include "database/repository.h"
#include "database/sqlite.h"

namespace qoru {
namespace {

qsizetype chapterCountOf(const SearchItem& item) {
    return item.chapters ? item.chapters->size() : 0;
}

/// The update check may have stored a longer list since the reader took its copy of the item: the position
/// moves onto it, and its new chapters stay marked as unseen.
void followUnseenChapters(SearchItem& favorite, const SearchItem& read, bool hadUnseen) {
    if (!hadUnseen || chapterCountOf(read) == 0 || favorite.updateTime <= read.updateTime) return;
    try {
        followMove(favorite.durChapterIndex, movesBetween(*read.chapters, *favorite.chapters));
    } catch (const DatabaseError&) {
        return;  // A damaged list must not keep the position from being saved.
    }
    favorite.updateFlag = true;
}

SearchItem progressed(SearchItem favorite, const SearchItem& read) {
    const bool hadUnseen = favorite.updateFlag;
    favorite.takeReadingState(read);
    if (chapterCountOf(read) > chapterCountOf(favorite)) {
        favorite.chapters = read.chapters;
        favorite.chaptersCount = read.chapters->size();
        favorite.chapterUrl = read.chapterUrl;
        favorite.updateTime = read.updateTime;
    } else if (chapterCountOf(favorite) > chapterCountOf(read)) {
        followUnseenChapters(favorite, read, hadUnseen);
    }
    return favorite;
}

}  // namespace

QCoro::Task<> saveReadingProgress(const SearchItem& item, bool withHistory) {
    std::optional<HistoryItem> entry;
    if (withHistory) entry = HistoryManage::entryOf(item);
    return DataBaseUtils::database().writeTxn([item, entry](Transaction& transaction) {
        auto favorites = transaction.collection<FavoriteItem>();
        if (const auto stored = favorites.get(FavoriteItem::idOf(item))) {
            // A record that has lost its item has nothing to keep.
            favorites.put({stored->searchItem ? progressed(*stored->searchItem, item) : item});
        }
        if (entry) transaction.collection<HistoryItem>().put(*entry);
    });
}

}  // namespace qoru
