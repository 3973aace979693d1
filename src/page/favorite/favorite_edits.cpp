#include "page/favorite/favorite_edits.h"

#include "database/app_data_unique_mange.h"
#include "database/cache_data_item_manage.h"
#include "database/repository.h"
#include "model/library_items.h"

namespace qoru {
namespace {

QCoro::Task<> emptyGroup(const QString& name, GroupMembers members) {
    return repository::write<FavoriteItem>([name, members](auto favorites) {
        for (FavoriteItem favorite : favorites.all()) {
            if (!favorite.searchItem || favorite.searchItem->groups() != QStringList{name}) continue;
            if (members == GroupMembers::remove) {
                favorites.remove(favorite.recordId());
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
            if (!favorite || !favorite->searchItem) continue;
            favorite->searchItem->group = group;
            favorites.put(*favorite);
        }
    });
}

QCoro::Task<> removeFavorites(const QSet<qint64>& ids) {
    return repository::write<FavoriteItem>([ids](auto favorites) {
        for (const qint64 id : ids) favorites.remove(id);
    });
}

QCoro::Task<> removeAllFavorites() {
    return DataBaseUtils::database().writeTxn([](Transaction& transaction) {
        transaction.collection<FavoriteItem>().clear();
        CacheDataItemManage::clearLocal(transaction);
    });
}

QCoro::Task<> removeGroup(QString name, GroupMembers members) {
    co_await emptyGroup(name, members);
    co_await AppDataUniqueMange::deleteFavoriteGroup(name);
}

}  // namespace qoru
