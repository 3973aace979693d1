#include "database/reading_progress.h"

#include "database/history_manage.h"
#include "database/repository.h"

namespace qoru {

QCoro::Task<> saveReadingProgress(const SearchItem& item) {
    return DataBaseUtils::database().writeTxn([item, entry = HistoryManage::entryOf(item)](Transaction& transaction) {
        auto favorites = transaction.collection<FavoriteItem>();
        if (favorites.contains(FavoriteItem::idOf(item))) favorites.put({item});
        transaction.collection<HistoryItem>().put(entry);
    });
}

}  // namespace qoru
