#pragma once

#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <optional>

#include "model/chapter_item.h"
#include "model/property.h"
#include "utils/clock.h"

namespace qoru {

/// A book, comic, album, video or feed: found by a search, filled in by the detail page, carrying the
/// reading position, and kept whole by the shelf and the history. Its identity is `url`, `siteId` and
/// `siteType`. Times are milliseconds since the epoch.
struct SearchItem {
    SearchItem();
    SearchItem(const QString& name, const QString& siteId, const QString& siteName, qint64 siteType,
               const QString& url);

    std::optional<QString> searchUrl;   ///< The result page that listed the item.
    std::optional<QString> chapterUrl;  ///< Where the chapter list was last fetched.
    qint64 searchId = 0;                ///< Tells instances of one item apart; copies keep it.
    std::optional<QString> siteName;
    std::optional<QString> siteId;
    std::optional<QString> cover;  ///< A URL, optionally followed by "," and a JSON object of headers.
    std::optional<QString> name;
    std::optional<QStringList> author;
    std::optional<QString> lastChapter;
    std::optional<QString> description;
    std::optional<QStringList> tags;
    std::optional<QString> url;  ///< Of the detail page; a local book's file path.
    std::optional<qint64> siteType;
    QString durChapter;  ///< The current chapter's name.
    std::optional<qint64> durChapterIndex;
    /// The place in the chapter: ten-thousandths of a novel's, a comic's picture from 1, or milliseconds.
    std::optional<qint64> durContentIndex;
    std::optional<qint64> chaptersCount;
    bool reverseChapter = false;
    std::optional<ChapterList> chapters;
    std::optional<qint64> createTime = nowMilliseconds();  ///< Absent only when a restored backup lacked it.
    std::optional<qint64> updateTime;                      ///< When the chapter list was last refreshed.
    std::optional<qint64> lastReadTime;
    std::optional<QString> group;  ///< Favorite groups joined by "|".
    qint64 skipStartEnd = 0;       ///< Seconds of audio to skip: the opening in bits 0-15, the ending above.
    bool enableUpdate = true;
    std::optional<bool> switchNetworkAdapter;
    double playerSpeed = 1.0;
    bool updateFlag = false;  ///< There are chapters the user has not seen.
    /// The fields that the user set by hand, by name: "name", "cover", "description", "tags", "author". The
    /// site's values no longer replace them; absent in records from before there were such marks.
    std::optional<QStringList> userSet;
    std::optional<QString> siteItemName;  ///< While the user has renamed the item, the name its site gives it.

    /// Item JSON, with the times of reading for times that it lacks. Throws TypeError for a value of the
    /// wrong kind.
    static SearchItem fromJson(const nlohmann::ordered_json& json);

    /// The form of backups, read back as it was written: what the JSON lacks stays absent, `createTime`
    /// too. Throws as `fromJson` does, and FormatError for a field longer than the bounds of field_bounds.h.
    static SearchItem fromBackupJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;

    /// What the detail and chapter operations are told about the item.
    nlohmann::ordered_json toJsonParse() const;

    /// Switches to `other`, the same work on another site. The position, the groups, the time the item was
    /// made and what the user set by hand stay; the chapter list is emptied and has to be fetched again.
    void changeTo(const SearchItem& other);

    /// Whether the user set the field, named as in `userSet`, by hand.
    bool isSetByUser(QStringView field) const;

    /// Marks the field as set by hand, once its value is in place; `previousName` is the name before.
    void markSetByUser(const QString& field, const std::optional<QString>& previousName = {});

    /// Takes the fields that `other` has set by hand, with their values and marks.
    void takeUserFields(const SearchItem& other);

    /// The name that the item's site gives it, which its site is to be asked for.
    std::optional<QString> nameOnSite() const;

    /// Takes the reading position of `other`: the chapter, the place in it, and when it was read.
    void takePosition(const SearchItem& other);

    /// Takes all that reading and playing change: the position, the mark of unseen chapters, the
    /// player's speed and the seconds it skips.
    void takeReadingState(const SearchItem& other);

    bool isSameItem(const SearchItem& other) const;
    bool isLocalBook() const;

    /// The names in `group`.
    QStringList groups() const;
};

template <>
inline constexpr auto kProperties<SearchItem> = std::tuple{
    Property{"searchUrl", &SearchItem::searchUrl},
    Property{"chapterUrl", &SearchItem::chapterUrl},
    Property{"searchId", &SearchItem::searchId},
    Property{"siteName", &SearchItem::siteName},
    Property{"siteId", &SearchItem::siteId},
    Property{"cover", &SearchItem::cover},
    Property{"name", &SearchItem::name},
    Property{"author", &SearchItem::author},
    Property{"lastChapter", &SearchItem::lastChapter},
    Property{"description", &SearchItem::description},
    Property{"tags", &SearchItem::tags},
    Property{"url", &SearchItem::url},
    Property{"siteType", &SearchItem::siteType},
    Property{"durChapter", &SearchItem::durChapter},
    Property{"durChapterIndex", &SearchItem::durChapterIndex},
    Property{"durContentIndex", &SearchItem::durContentIndex},
    Property{"chaptersCount", &SearchItem::chaptersCount},
    Property{"reverseChapter", &SearchItem::reverseChapter},
    Property{"chapters", &SearchItem::chapters},
    Property{"createTime", &SearchItem::createTime},
    Property{"updateTime", &SearchItem::updateTime},
    Property{"lastReadTime", &SearchItem::lastReadTime},
    Property{"group", &SearchItem::group},
    Property{"playerSpeed", &SearchItem::playerSpeed},
    Property{"skipStartEnd", &SearchItem::skipStartEnd},
    Property{"enableUpdate", &SearchItem::enableUpdate},
    Property{"updateFlag", &SearchItem::updateFlag},
    Property{"switchNetworkAdapter", &SearchItem::switchNetworkAdapter},
    Property{"userSet", &SearchItem::userSet},
    Property{"siteItemName", &SearchItem::siteItemName},
};

}  // namespace qoru
