#include "model/cache_data_item.h"

#include "utils/text.h"

namespace qoru {

qint64 CacheDataItem::idOf(const QString& siteId, const QString& searchUrl, qint64 chapterIndex) {
    return fastHash(u"CacheDataItem"_s + siteId + u'-' + searchUrl + u'-' + QString::number(chapterIndex));
}

}  // namespace qoru
