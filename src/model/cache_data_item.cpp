#include "model/cache_data_item.h"

#include "model/site_rule.h"
#include "utils/text.h"

namespace qoru {
namespace {

constexpr QStringView kBookPictureScheme = u"qoru-book:";

qint64 bookPictureIndex(qsizetype number) {
    return -1 - number;
}

}  // namespace

qint64 CacheDataItem::idOf(const QString& siteId, const QString& searchUrl, qint64 chapterIndex) {
    return fastHash(u"CacheDataItem"_s + siteId + u'-' + searchUrl + u'-' + QString::number(chapterIndex));
}

CacheDataItem CacheDataItem::bookPicture(const QString& bookUrl, qsizetype number, QByteArrayView bytes, qint64 time) {
    const QString base64 = QString::fromLatin1(bytes.toByteArray().toBase64());
    return {.siteId = kLocalBookSiteId,
            .searchUrl = bookUrl,
            .time = time,
            .chapterIndex = bookPictureIndex(number),
            .content = u'"' + base64 + u'"'};
}

QString CacheDataItem::bookPictureUrl(const QString& bookUrl, qsizetype number) {
    return kBookPictureScheme.toString() + QString::number(idOf(kLocalBookSiteId, bookUrl, bookPictureIndex(number)));
}

std::optional<qint64> CacheDataItem::bookPictureId(QStringView url) {
    if (!url.startsWith(kBookPictureScheme)) return std::nullopt;
    bool isNumber = false;
    const qint64 id = url.sliced(kBookPictureScheme.size()).toLongLong(&isNumber);
    return isNumber ? std::optional(id) : std::nullopt;
}

std::optional<QByteArray> CacheDataItem::bookPictureBytes() const {
    const bool isText = content.size() >= 2 && content.startsWith(u'"') && content.endsWith(u'"');
    if (siteId != kLocalBookSiteId || chapterIndex >= 0 || !isText) return std::nullopt;
    auto bytes = QByteArray::fromBase64Encoding(QStringView(content).sliced(1).chopped(1).toLatin1(),
                                                QByteArray::AbortOnBase64DecodingErrors);
    return bytes ? std::optional(std::move(bytes.decoded)) : std::nullopt;
}

}  // namespace qoru
