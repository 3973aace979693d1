#include "database/reading_progress.h"

#include "database/history_manage.h"
#include "database/repository.h"

namespace qoru {
namespace {

/// An item that came from the history has no chapters, and those of a local book cannot be fetched again.
SearchItem withChapters(SearchItem item, const FavoriteItem& stored) {
    if (stored.searchItem && (!item.chapters || item.chapters->isEmpty())) {
        item.chapters = stored.searchItem->chapters;
        item.chaptersCount = stored.searchItem->chaptersCount;
    }
    return item;
}

}  // namespace

QCoro::Task<> saveReadingProgress(const SearchItem& item) {
    return DataBaseUtils::database().writeTxn([item, entry = HistoryManage::entryOf(item)](Transaction& transaction) {
        auto favorites = transaction.collection<FavoriteItem>();
        if (const auto stored = favorites.get(FavoriteItem::idOf(item))) favorites.put({withChapters(item, *stored)});
        transaction.collection<HistoryItem>().put(entry);
    });
}

}  // namespace qoru
