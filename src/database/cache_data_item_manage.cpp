#include "database/cache_data_item_manage.h"

#include "database/repository.h"
#include "model/site_rule.h"

namespace qoru {

Collection<CacheDataItem> CacheDataItemManage::collection() {
    return repository::collection<CacheDataItem>();
}

QCoro::Task<std::optional<CacheDataItem>> CacheDataItemManage::get(qint64 id) {
    return repository::get<CacheDataItem>(id);
}

std::optional<CacheDataItem> CacheDataItemManage::getSync(qint64 id) {
    return collection().get(id);
}

QCoro::Task<qint64> CacheDataItemManage::update(const CacheDataItem& entry) {
    return repository::put(entry);
}

QCoro::Task<bool> CacheDataItemManage::remove(qint64 id) {
    return repository::remove<CacheDataItem>(id);
}

QCoro::Task<> CacheDataItemManage::deleteCache(const QString& siteId, const QString& searchUrl) {
    return repository::write<CacheDataItem>(
        [=](auto entries) { entries.removeWhere("siteId = ? AND searchUrl = ?", siteId, searchUrl); });
}

QCoro::Task<> CacheDataItemManage::clear() {
    return repository::write<CacheDataItem>([](auto entries) { entries.removeWhere("siteId != ?", kLocalBookSiteId); });
}

void CacheDataItemManage::clearLocal(Transaction& transaction) {
    transaction.collection<CacheDataItem>().removeWhere("siteId = ?", kLocalBookSiteId);
}

}  // namespace qoru
