#pragma once

#include <QString>

#include <limits>
#include <optional>

#include "model/property.h"

namespace qoru {

/// One entry of the content cache: a fetched chapter, a chapter of a local book, or a value that a
/// script stored (its key as `siteId`, with an empty URL and chapter 0).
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
