/*
 * Applies bulk changes to favorites as database write transactions: moving them to a group,
 * removing them by id, removing them all, and emptying a group before it is deleted. Callers pass
 * only ids or a group name, and each record is read again inside the transaction. Removal by id
 * and the emptying of a group share one helper, so a local book's cached content goes in the same
 * transaction as its record.
 */
#include "page/favorite/favorite_edits.h"

#include "database/app_data_unique_mange.h"
#include "database/cache_data_item_manage.h"
#include "database/chapter_moves.h"
#include "database/data_base_utils.h"
#include "database/repository.h"
#include "database/sqlite.h"
#include "model/library_items.h"

namespace qoru {
namespace {

/// A local book's chapters and pictures are kept nowhere else, so they go with it.
void removeFavorite(Transaction& transaction, const FavoriteItem& favorite) {
    transaction.collection<FavoriteItem>().remove(favorite.recordId());
    if (favorite.searchItem && favorite.searchItem->isLocalBook()) removeCache(transaction, *favorite.searchItem);
}

QCoro::Task<> emptyGroup(const QString& name, GroupMembers members) {
    // The captures are copies because `name` is a reference and this function returns the task
    // without waiting for it.
    return DataBaseUtils::database().writeTxn([name, members](Transaction& transaction) {
        auto favorites = transaction.collection<FavoriteItem>();
        // A damaged favorite stays as it is: the shelf counts it and offers to remove it.
        for (FavoriteItem favorite : favorites.allReadable().records) {
            // The whole list must match: for name "A", a favorite in A alone is handled, while one
            // in A and B is skipped.
            if (!favorite.searchItem || favorite.searchItem->groups() != QStringList{name}) continue;
            if (members == GroupMembers::remove) {
                removeFavorite(transaction, favorite);
            } else {
                favorite.searchItem->group = u""_s;
                favorites.put(favorite);
            }
        }
    });
}

}  // namespace

QCoro::Task<> moveFavorites(const QSet<qint64>& ids, const QString& group) {
    return repository::write<FavoriteItem>([ids, group](auto favorites) {
        for (const qint64 id : ids) {
            std::optional<FavoriteItem> favorite = favorites.get(id);
            // Skips ids whose record has gone since the caller collected them, so that nothing is
            // written back for them.
            if (!favorite || !favorite->searchItem) continue;
            favorite->searchItem->group = group;
            favorites.put(*favorite);
        }
    });
}

QCoro::Task<> removeFavorites(const QSet<qint64>& ids) {
    return DataBaseUtils::database().writeTxn([ids](Transaction& transaction) {
        auto favorites = transaction.collection<FavoriteItem>();
        for (const qint64 id : ids) {
            std::optional<FavoriteItem> favorite;
            try {
                favorite = favorites.get(id);
            } catch (const DatabaseError&) {
                favorites.remove(id);  // A damaged record names no book whose chapters could be found.
                continue;
            }
            // An id without a record gives an empty optional and is passed over.
            if (favorite) removeFavorite(transaction, *favorite);
        }
    });
}

QCoro::Task<> removeAllFavorites() {
    return DataBaseUtils::database().writeTxn([](Transaction& transaction) {
        transaction.collection<FavoriteItem>().clear();
        // Done in the same transaction, so records and local content go together or not at all.
        CacheDataItemManage::clearLocal(transaction);
    });
}

QCoro::Task<> removeGroup(QString name, GroupMembers members) {
    // The members come first: if this throws, the group is still there and the deletion can be
    // repeated. `name` is a parameter by value because it is needed again after this suspension.
    co_await emptyGroup(name, members);
    co_await AppDataUniqueMange::deleteFavoriteGroup(name);
}

}  // namespace qoru
