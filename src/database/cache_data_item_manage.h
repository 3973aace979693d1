#pragma once

#include <QCoro/QCoroTask>

#include "database/collection.h"
#include "model/cache_data_item.h"

namespace qoru {

/// The content cache. The chapters of local books live here and nowhere else, so they are never
/// cleared as cache.
class CacheDataItemManage {
public:
    CacheDataItemManage() = delete;

    static Collection<CacheDataItem> collection();

    /// Reads off the UI thread, and sees the writes asked for so far.
    static QCoro::Task<std::optional<CacheDataItem>> get(qint64 id);
    static std::optional<CacheDataItem> getSync(qint64 id);

    static QCoro::Task<qint64> update(const CacheDataItem& entry);
    static QCoro::Task<bool> remove(qint64 id);

    /// Deletes all chapters of one item.
    static QCoro::Task<> deleteCache(const QString& siteId, const QString& searchUrl);

    /// Deletes fetched chapters and the values of scripts.
    static QCoro::Task<> clear();

    /// Deletes the chapters of all local books, as part of the transaction that deletes the books.
    static void clearLocal(Transaction& transaction);
};

}  // namespace qoru
