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

/// The filter of the rule list.
enum class SiteManageType { all, manga, audio, video, rss, novel, disable };

/// The order of the shelf: by when an item was last read, updated or added.
enum class OrderType { last, update, add };

/// What a tap on the novel reader's page does. This one is stored by name.
enum class OperationType { next, last, menu, none };

constexpr std::array<std::string_view, 4> storedNames(OperationType) {
    return {"next", "last", "menu", "none"};
}

QString getDisplayTypeName(DisplayType type);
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
