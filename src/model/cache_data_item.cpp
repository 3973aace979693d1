/*
 * Derives the ids of content cache entries and packs a local book's pictures into such entries. A
 * picture's number becomes a negative chapter index, the index goes into the id, and the id ends
 * the picture string, so the string alone leads back to the entry. Because the id also hashes the
 * book's address, a new address needs new picture strings in the texts.
 */
#include "model/cache_data_item.h"

#include "model/site_rule.h"
#include "utils/regexp.h"
#include "utils/text.h"

namespace qoru {
namespace {

constexpr QStringView kBookPictureScheme = u"qoru-book:";

// Picture 0 gets -1 and picture 2 gets -3, so no picture can share an index with a chapter counted
// from 0.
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
    const qint64 id = idOf(kLocalBookSiteId, bookUrl, bookPictureIndex(number));
    return u"%1%2/%3"_s.arg(kBookPictureScheme).arg(number).arg(id);
}

std::optional<qint64> CacheDataItem::bookPictureId(QStringView url) {
    if (!url.startsWith(kBookPictureScheme)) return std::nullopt;
    bool isNumber = false;
    // "qoru-book:2/-77" gives -77. Without a slash, indexOf returns -1 and the slice starts at 0,
    // which stays in range and fails to parse.
    const qint64 id = url.sliced(url.indexOf(u'/') + 1).toLongLong(&isNumber);
    return isNumber && url.contains(u'/') ? std::optional(id) : std::nullopt;
}

QString CacheDataItem::withBookPicturesMoved(const QString& text, const QString& from, const QString& to) {
    static const RegExp picture(uR"(qoru-book:(\d+)/-?\d+)"_s);
    return picture.replaceAll(text, [&](const RegExpMatch& match) {
        const qsizetype number = match.group(1).value_or(QString()).toLongLong();
        // Only the exact string built for `from` is renamed, so another book's picture with the
        // same number keeps its own.
        return match.text() == bookPictureUrl(from, number) ? bookPictureUrl(to, number) : match.text();
    });
}

std::optional<QByteArray> CacheDataItem::bookPictureBytes() const {
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    // Base64 has no character that JSON escapes, so stripping the quotes is enough to decode it.
    const bool isText = content.size() >= 2 && content.startsWith(u'"') && content.endsWith(u'"');
    if (siteId != kLocalBookSiteId || chapterIndex >= 0 || !isText) return std::nullopt;
    auto bytes = QByteArray::fromBase64Encoding(QStringView(content).sliced(1).chopped(1).toLatin1(),
                                                QByteArray::AbortOnBase64DecodingErrors);
    return bytes ? std::optional(std::move(bytes.decoded)) : std::nullopt;
}

}  // namespace qoru
