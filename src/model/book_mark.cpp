#include "model/book_mark.h"

#include "model/cache_data_item.h"

namespace qoru {

qint64 BookMarkDataItem::idOf(const QString& siteId, const QString& searchUrl, qint64 siteType) {
    // Stored ids have the content cache's form. The two are different collections, so they never meet.
    return CacheDataItem::idOf(siteId, searchUrl, siteType);
}

}  // namespace qoru
