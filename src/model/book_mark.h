#pragma once

#include <QList>
#include <QString>

#include <limits>
#include <optional>

#include "model/property.h"

namespace qoru {

struct BookMarkItem {
    std::optional<qint64> chapterIndex;
    std::optional<qint64> page;   ///< From 0; in scroll mode, ten-thousandths of the chapter.
    std::optional<QString> desc;  ///< The chapter's name.
    std::optional<QString> text;  ///< The bookmark's name, unique within its book.
    /// Where the text at the bookmark begins, whatever the layout and the mode: a paragraph of the chapter,
    /// the title being 0, and a character in it. Without them the bookmark opens at `page`.
    std::optional<qint64> paragraph;
    std::optional<qint64> offset;

    bool operator==(const BookMarkItem&) const = default;
};

/// The bookmarks of one book, in the order they were added.
struct BookMarkDataItem {
    QString siteId;
    QString searchUrl;  ///< The item's `url`.
    qint64 siteType = std::numeric_limits<qint64>::min();
    qint64 time = std::numeric_limits<qint64>::min();  ///< Of the first bookmark.
    QList<BookMarkItem> items;

    static qint64 idOf(const QString& siteId, const QString& searchUrl, qint64 siteType);
    qint64 recordId() const { return idOf(siteId, searchUrl, siteType); }
};

template <>
inline constexpr auto kProperties<BookMarkItem> = std::tuple{
    Property{"chapterIndex", &BookMarkItem::chapterIndex},
    Property{"page", &BookMarkItem::page},
    Property{"desc", &BookMarkItem::desc},
    Property{"text", &BookMarkItem::text},
    Property{"paragraph", &BookMarkItem::paragraph},
    Property{"offset", &BookMarkItem::offset},
};

template <>
inline constexpr auto kProperties<BookMarkDataItem> = std::tuple{
    Property{"siteId", &BookMarkDataItem::siteId},     Property{"searchUrl", &BookMarkDataItem::searchUrl},
    Property{"siteType", &BookMarkDataItem::siteType}, Property{"time", &BookMarkDataItem::time},
    Property{"items", &BookMarkDataItem::items},
};

}  // namespace qoru
