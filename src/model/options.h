#pragma once

#include <QString>

#include <array>
#include <string_view>

// The choices that rules and settings store, and their labels. What is stored is a value's index, so
// the order of the values is fixed.

namespace qoru {

struct SiteRule;

/// The layout of a list of items.
enum class DisplayType { list, list2, grid1, grid2, grid3, grid4, gridAuto, gridAuto2 };

/// The kind of rules that global search runs.
enum class SearchSiteRuleType { all, manga, audio, video, rss, novel };

/// Which hits global search shows: all, those that match by name or author, or by name alone.
enum class SearchOption { none, normal, accurate };

/// The filter of the rule list.
enum class SiteManageType { all, manga, audio, video, rss, novel, disable };

/// The order of the shelf: by when an item was last read, updated or added.
enum class OrderType { last, update, add };

/// What a tap on the novel reader's page does. This one is stored by name.
enum class OperationType { next, last, menu, none };

constexpr std::array<std::string_view, 4> storedNames(OperationType) {
    return {"next", "last", "menu", "none"};
}

constexpr int valueCount(DisplayType) {
    return int(DisplayType::gridAuto2) + 1;
}
constexpr int valueCount(SearchSiteRuleType) {
    return int(SearchSiteRuleType::novel) + 1;
}
constexpr int valueCount(SearchOption) {
    return int(SearchOption::accurate) + 1;
}
constexpr int valueCount(OrderType) {
    return int(OrderType::add) + 1;
}

/// The value of a stored index. An index outside the enum counts as 0.
template <typename Enum>
constexpr Enum optionAt(qint64 index) {
    return Enum(index >= 0 && index < valueCount(Enum()) ? index : 0);
}

QString getDisplayTypeName(DisplayType type);
QString getDisplayTypeName(SearchOption option);
QString getDisplayTypeName(SearchSiteRuleType type);
QString getDisplayTypeName(SiteManageType type);
QString getDisplayTypeName(OrderType type);
QString getDisplayName(OperationType type);

/// ARGB.
quint32 getDisplayColor(OperationType type);

QString siteTypeLabel(qint64 siteType);

bool selects(SearchSiteRuleType type, const SiteRule& rule);
bool selects(SiteManageType type, const SiteRule& rule);

}  // namespace qoru
