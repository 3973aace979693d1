#include "database/reading_progress.h"

#include "database/chapter_moves.h"
#include "database/history_manage.h"
#include "database/repository.h"
#include "database/sqlite.h"

namespace qoru {
namespace {

/// The update check may have stored a longer list since the reader took its copy of the item.
void takeUnseenChapters(SearchItem& item, const SearchItem& stored) {
    if (!stored.updateFlag || stored.updateTime <= item.updateTime) return;
    if (!stored.chapters || stored.chapters->size() <= item.chapters->size()) return;
    try {
        followMove(item.durChapterIndex, movesBetween(*item.chapters, *stored.chapters));
    } catch (const DatabaseError&) {
        return;  // A damaged list must not keep the position from being saved.
    }
    item.chapters = stored.chapters;
    item.chaptersCount = stored.chaptersCount;
    item.lastChapter = stored.lastChapter;
    item.updateTime = stored.updateTime;
    item.updateFlag = true;
}

SearchItem withShelfState(SearchItem item, const FavoriteItem& stored) {
    if (!stored.searchItem) return item;
    item.group = stored.searchItem->group;
    if (item.chapters && !item.chapters->isEmpty()) {
        takeUnseenChapters(item, *stored.searchItem);
    } else {
        // An item that came from the history has none, and those of a local book cannot be fetched again.
        item.chapters = stored.searchItem->chapters;
        item.chaptersCount = stored.searchItem->chaptersCount;
    }
    return item;
}

}  // namespace

QCoro::Task<> saveReadingProgress(const SearchItem& item) {
    return DataBaseUtils::database().writeTxn([item, entry = HistoryManage::entryOf(item)](Transaction& transaction) {
        auto favorites = transaction.collection<FavoriteItem>();
        if (const auto stored = favorites.get(FavoriteItem::idOf(item))) favorites.put({withShelfState(item, *stored)});
        transaction.collection<HistoryItem>().put(entry);
    });
}

}  // namespace qoru
