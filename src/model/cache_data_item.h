#pragma once

#include <QByteArray>
#include <QString>

#include <limits>
#include <optional>

#include "model/property.h"

namespace qoru {

/// One entry of the content cache: a fetched chapter, a chapter of a local book, or a value that a
/// script stored (its key as `siteId`, with an empty URL and chapter 0).
///
/// The pictures of a local book are entries of the book too, below its chapters: the first is chapter -1,
/// and each holds its bytes in Base64 as a JSON text. So they go wherever the book's chapters go.
struct CacheDataItem {
    QString siteId;
    QString searchUrl;  ///< The item's `url`.
    qint64 time = std::numeric_limits<qint64>::min();
    qint64 chapterIndex = std::numeric_limits<qint64>::min();
    QString content;  ///< JSON text; a list of texts for a chapter.

    /// Of a fetched chapter. They show when another chapter has taken its index.
    std::optional<QString> chapterName;
    std::optional<QString> chapterUrl;

    static qint64 idOf(const QString& siteId, const QString& searchUrl, qint64 chapterIndex);
    qint64 recordId() const { return idOf(siteId, searchUrl, chapterIndex); }

    /// Picture `number` of the local book, from 0.
    static CacheDataItem bookPicture(const QString& bookUrl, qsizetype number, QByteArrayView bytes, qint64 time);

    /// The picture string by which a book's texts and its cover name its picture `number`.
    static QString bookPictureUrl(const QString& bookUrl, qsizetype number);

    /// The id of the entry that a picture string of bookPictureUrl names; nothing for any other.
    static std::optional<qint64> bookPictureId(QStringView url);

    /// The text with the pictures of the book at `from` named as those of the same book at `to`, for a book
    /// whose address changes. Other texts come back unchanged.
    static QString withBookPicturesMoved(const QString& text, const QString& from, const QString& to);

    /// Nothing when the entry holds no picture.
    std::optional<QByteArray> bookPictureBytes() const;
};

template <>
inline constexpr auto kProperties<CacheDataItem> = std::tuple{
    Property{"siteId", &CacheDataItem::siteId},
    Property{"searchUrl", &CacheDataItem::searchUrl},
    Property{"time", &CacheDataItem::time},
    Property{"chapterIndex", &CacheDataItem::chapterIndex},
    Property{"content", &CacheDataItem::content},
    Property{"chapterName", &CacheDataItem::chapterName},
    Property{"chapterUrl", &CacheDataItem::chapterUrl},
};

}  // namespace qoru
