#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace qoru {

/// What an item's detail page says about it. A field is absent when the rule does not read it.
struct DetailItem {
    std::optional<QString> desc;
    std::optional<QString> tags;     ///< All in one text, like `author`.
    std::optional<QString> chapter;  ///< The latest chapter; no rule reads it.
    std::optional<QString> author;
    std::optional<QString> cover;
    std::optional<QString> detailUrl;  ///< Replaces the item's URL unless it is empty.

    /// With all six keys, absent values as null.
    nlohmann::ordered_json toJson() const;
};

}  // namespace qoru
