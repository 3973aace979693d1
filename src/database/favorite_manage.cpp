/*
 * Keeps the shelf by handing storage, backup and restore to the repository functions with
 * FavoriteItem as the record type, and adds an identity check on lookup and the missing groups on
 * a restore.
 */
#include "database/favorite_manage.h"

#include "database/app_data_unique_mange.h"
#include "database/repository.h"

namespace qoru {
namespace {

FavoriteItem readFavorite(const Json& json) {
    return {SearchItem::fromBackupJson(json)};
}

// Each favorite must have its searchItem set, as readFavorite sees to. A group that the model
// already lists is passed over, and nothing here waits for the others to be added.
void addMissingGroups(const QList<FavoriteItem>& favorites) {
    for (const FavoriteItem& favorite : favorites) {
        for (const QString& group : favorite.searchItem->groups()) {
            if (AppDataUniqueMange::groupModel().groups.contains(group)) continue;
            detach(AppDataUniqueMange::addFavoriteGroup(group));
        }
    }
}

}  // namespace

Collection<FavoriteItem> FavoriteManage::collection() {
    return repository::collection<FavoriteItem>();
}

std::optional<FavoriteItem> FavoriteManage::isFavorite(const SearchItem& item) {
    auto favorite = collection().get(FavoriteItem::idOf(item));
    // A matching id is not enough: an item stored under it that isSameItem rejects counts as no
    // favorite.
    if (favorite && favorite->searchItem && favorite->searchItem->isSameItem(item)) return favorite;
    return std::nullopt;
}

QCoro::Task<qint64> FavoriteManage::update(const SearchItem& item) {
    return repository::put(FavoriteItem{item});
}

QCoro::Task<bool> FavoriteManage::remove(qint64 id) {
    return repository::remove<FavoriteItem>(id);
}

QCoro::Task<> FavoriteManage::clear() {
    return repository::clear<FavoriteItem>();
}

BackupRecords FavoriteManage::backup() {
    return repository::backupItems<FavoriteItem>();
}

QCoro::Task<Restored> FavoriteManage::restore(const QByteArray& bytes) {
    return repository::restore<FavoriteItem>(
        bytes, {u"恢复收藏失败!"_s, Json::value_t::array, readFavorite, addMissingGroups});
}

}  // namespace qoru
