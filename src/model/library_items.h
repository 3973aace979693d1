#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>

#include "model/search_item.h"

namespace qoru {

/// An item on the shelf. There is one for each item identity, whatever its groups.
struct FavoriteItem {
    std::optional<SearchItem> searchItem;

    static qint64 idOf(const SearchItem& item);
    qint64 recordId() const;

    /// The id up to schema version 3, made from the groups instead of the site type.
    qint64 recordIdOld() const;
};

/// An item as a reader last saved it.
struct HistoryItem {
    std::optional<SearchItem> searchItem;

    static qint64 idOf(const SearchItem& item);
    /// Throws TypeError without an item.
    qint64 recordId() const;
};

/// A keyword and when it was last searched for.
struct SearchHistoryItem {
    std::optional<QString> keyWord;
    std::optional<qint64> time;

    /// Throws TypeError for a value of the wrong kind.
    static SearchHistoryItem fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;

    qint64 recordId() const;
};

template <>
inline constexpr auto kProperties<FavoriteItem> = std::tuple{
    Property{"recordIdOld", &FavoriteItem::recordIdOld},
    Property{"searchItem", &FavoriteItem::searchItem},
};

template <>
inline constexpr auto kProperties<HistoryItem> = std::tuple{
    Property{"searchItem", &HistoryItem::searchItem},
};

template <>
inline constexpr auto kProperties<SearchHistoryItem> = std::tuple{
    Property{"time", &SearchHistoryItem::time},
    Property{"keyWord", &SearchHistoryItem::keyWord},
};

}  // namespace qoru
