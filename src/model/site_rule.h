#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

#include "model/property.h"
#include "utils/clock.h"

// A site rule and its parts. Their JSON form is the rule exchange format of rule files, the clipboard
// and backups. Reading is tolerant: a value of the wrong kind counts as absent. Writing leaves out
// what is absent or empty. The expressions in the fields are opaque here; the rule engine reads them.

namespace qoru {

/// The codes of `siteType`. A rule may hold any other number; it then has no reader.
struct SiteType {
    static constexpr qint64 manga = 0;
    static constexpr qint64 audio = 1;
    static constexpr qint64 video = 2;
    static constexpr qint64 rss = 3;
    static constexpr qint64 novel = 4;
};

/// The site id of imported local books, whose rule is never stored.
inline constexpr QLatin1StringView kLocalBookSiteId("localBook");

/// How a search, or one discover tab, lists items.
struct SearchRule {
    std::optional<QString> requestUrl;
    std::optional<QString> list;
    std::optional<QString> title;
    std::optional<QString> author;
    std::optional<QString> cover;
    std::optional<QString> tags;
    std::optional<QString> desc;
    std::optional<QString> lastChapter;
    std::optional<QString> detailUrl;
    std::optional<QString> moreKeys;  ///< JSON object text; "requestFilters" holds the filters.
    std::optional<QString> jsParse;
    std::optional<qint64> displayType;  ///< Index of DisplayType.
    std::optional<QString> nextUrl;

    static SearchRule fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    bool operator==(const SearchRule&) const = default;
};

/// One tab of a site's discover page.
struct DiscoverRule {
    std::optional<QString> name;
    std::optional<qint64> index;  ///< The number of tabs when this one was made; not its place.
    std::optional<SearchRule> searchRule;

    /// Throws TypeError when the tab or its search rule is no object.
    static DiscoverRule fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    bool operator==(const DiscoverRule&) const = default;
};

struct DetailRule {
    std::optional<QString> requestUrl;
    std::optional<QString> cover;
    std::optional<QString> tags;
    std::optional<QString> author;
    std::optional<QString> desc;
    std::optional<QString> url;
    std::optional<QString> moreKeys;
    std::optional<QString> jsParse;

    static DetailRule fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    bool operator==(const DetailRule&) const = default;
};

struct ChapterRule {
    std::optional<QString> requestUrl;
    std::optional<QString> list;
    std::optional<QString> title;
    std::optional<QString> url;
    std::optional<QString> nextUrl;
    std::optional<QString> updateTime;
    std::optional<QString> moreKeys;  ///< JSON object text; "maxPage" limits the paging.
    std::optional<QString> jsParse;
    std::optional<QString> roads;  ///< When set, chapters are read road by road.
    std::optional<QString> roadName;

    static ChapterRule fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    bool operator==(const ChapterRule&) const = default;
};

struct ContentRule {
    std::optional<QString> requestUrl;
    std::optional<QString> content;
    std::optional<QString> nextUrl;
    std::optional<QString> moreKeys;  ///< JSON object text; "maxPage" limits the paging.
    std::optional<QString> jsParse;
    std::optional<bool> preLoad;  ///< Whether the next chapter is loaded ahead.

    static ContentRule fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
    bool operator==(const ContentRule&) const = default;
};

/// Everything the program knows about one site.
struct SiteRule {
    std::optional<QString> siteName;
    QString siteId = newSiteId();  ///< The rule's identity: storing a rule replaces the one with its id.
    qint64 createTime = nowMilliseconds();
    qint64 modifiedTime = nowMilliseconds();
    std::optional<QString> host;  ///< Relative addresses are resolved against it.
    std::optional<QString> icon;
    qint64 level = 0;
    bool enable = true;
    std::optional<QString> httpHeaders;  ///< JSON object text.
    std::optional<QString> coverDecryptJs;
    std::optional<QString> desc;
    std::optional<QString> loginUrl;
    std::optional<QString> version;
    qint64 siteType = SiteType::manga;
    std::optional<QString> loadJs;
    std::optional<qint64> topTime;  ///< When the rule was pinned; absent while it is not.
    bool switchLongPressWithList = false;
    bool switchNetworkAdapter = false;
    std::optional<SearchRule> searchRule;
    std::optional<SearchRule> discoverRule;  ///< From before tabs. Read and stored, never exported.
    std::optional<QList<DiscoverRule>> discoverRules;
    std::optional<DetailRule> detailRule;
    std::optional<ChapterRule> chapterRule;
    std::optional<ContentRule> contentRule;

    struct Changes {
        std::optional<QString> siteId;
        std::optional<QString> siteName;
        std::optional<qint64> createTime;
        std::optional<qint64> modifiedTime;
        std::optional<bool> enable;
    };

    /// A random version-4 UUID.
    static QString newSiteId();

    /// Also takes the older form with one discover rule, and turns that into tabs. A member of the wrong
    /// kind is left out, but a name or an id given as a number is its text, as files written by hand have it.
    /// Throws TypeError when the rule, a tab or a tab's search rule is no object.
    static SiteRule fromJson(const nlohmann::ordered_json& json);

    /// The members that fromJson leaves out of this rule's JSON object, or reads as empty, as they are
    /// of the wrong kind: each by its place, such as "siteType", "searchRule" or "discoverRules[1].searchRule.list".
    static QStringList unreadMembers(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;

    /// A copy with these changes and without the legacy `discoverRule`.
    SiteRule copyWith(const Changes& changes = {}) const;

    /// The header fields of `httpHeaders` as a JSON object; an empty one when it is absent or blank.
    /// Throws FormatError, naming the field, when it holds anything but a JSON object.
    nlohmann::ordered_json headerObject() const;

    qint64 recordId() const;
    bool operator==(const SiteRule&) const = default;
};

/// The order of every rule list: the latest pin first, then the highest level, then the oldest.
bool ruleOrder(const SiteRule& a, const SiteRule& b);

/// The tabs of a rule from before tabs: one for each category in its `moreKeys`.
/// Throws when that text is malformed.
QList<DiscoverRule> tabsOfLegacyRule(const SearchRule& legacy);

template <>
inline constexpr auto kProperties<SearchRule> = std::tuple{
    Property{"requestUrl", &SearchRule::requestUrl},
    Property{"list", &SearchRule::list},
    Property{"title", &SearchRule::title},
    Property{"author", &SearchRule::author},
    Property{"cover", &SearchRule::cover},
    Property{"tags", &SearchRule::tags},
    Property{"desc", &SearchRule::desc},
    Property{"lastChapter", &SearchRule::lastChapter},
    Property{"detailUrl", &SearchRule::detailUrl},
    Property{"moreKeys", &SearchRule::moreKeys},
    Property{"jsParse", &SearchRule::jsParse},
    Property{"nextUrl", &SearchRule::nextUrl},
    Property{"displayType", &SearchRule::displayType},
};

template <>
inline constexpr auto kProperties<DiscoverRule> = std::tuple{
    Property{"name", &DiscoverRule::name},
    Property{"index", &DiscoverRule::index},
    Property{"searchRule", &DiscoverRule::searchRule},
};

template <>
inline constexpr auto kProperties<DetailRule> = std::tuple{
    Property{"requestUrl", &DetailRule::requestUrl},
    Property{"cover", &DetailRule::cover},
    Property{"tags", &DetailRule::tags},
    Property{"author", &DetailRule::author},
    Property{"desc", &DetailRule::desc},
    Property{"url", &DetailRule::url},
    Property{"moreKeys", &DetailRule::moreKeys},
    Property{"jsParse", &DetailRule::jsParse},
};

template <>
inline constexpr auto kProperties<ChapterRule> = std::tuple{
    Property{"requestUrl", &ChapterRule::requestUrl}, Property{"list", &ChapterRule::list},
    Property{"title", &ChapterRule::title},           Property{"url", &ChapterRule::url},
    Property{"updateTime", &ChapterRule::updateTime}, Property{"nextUrl", &ChapterRule::nextUrl},
    Property{"moreKeys", &ChapterRule::moreKeys},     Property{"jsParse", &ChapterRule::jsParse},
    Property{"roads", &ChapterRule::roads},           Property{"roadName", &ChapterRule::roadName},
};

template <>
inline constexpr auto kProperties<ContentRule> = std::tuple{
    Property{"requestUrl", &ContentRule::requestUrl}, Property{"content", &ContentRule::content},
    Property{"nextUrl", &ContentRule::nextUrl},       Property{"moreKeys", &ContentRule::moreKeys},
    Property{"jsParse", &ContentRule::jsParse},       Property{"preLoad", &ContentRule::preLoad},
};

template <>
inline constexpr auto kProperties<SiteRule> = std::tuple{
    Property{"siteName", &SiteRule::siteName},
    Property{"siteId", &SiteRule::siteId},
    Property{"createTime", &SiteRule::createTime},
    Property{"modifiedTime", &SiteRule::modifiedTime},
    Property{"host", &SiteRule::host},
    Property{"icon", &SiteRule::icon},
    Property{"coverDecryptJs", &SiteRule::coverDecryptJs},
    Property{"level", &SiteRule::level},
    Property{"httpHeaders", &SiteRule::httpHeaders},
    Property{"desc", &SiteRule::desc},
    Property{"enable", &SiteRule::enable},
    Property{"loadJs", &SiteRule::loadJs},
    Property{"siteType", &SiteRule::siteType},
    Property{"loginUrl", &SiteRule::loginUrl},
    Property{"version", &SiteRule::version},
    Property{"topTime", &SiteRule::topTime},
    Property{"switchLongPressWithList", &SiteRule::switchLongPressWithList},
    Property{"switchNetworkAdapter", &SiteRule::switchNetworkAdapter},
    Property{"searchRule", &SiteRule::searchRule},
    Property{"detailRule", &SiteRule::detailRule},
    Property{"chapterRule", &SiteRule::chapterRule},
    Property{"contentRule", &SiteRule::contentRule},
    Property{"discoverRules", &SiteRule::discoverRules},
    Property{"discoverRule", &SiteRule::discoverRule},
};

}  // namespace qoru
