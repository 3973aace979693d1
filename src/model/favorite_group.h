#pragma once

#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <optional>

#include "model/property.h"

namespace qoru {

/// The shelf's groups and the one it shows.
struct FavoriteGroupModel {
    /// Absent shows all favorites, the empty text those in no group.
    std::optional<QString> current;
    QStringList groups;

    /// Throws TypeError for a value of the wrong kind.
    static FavoriteGroupModel fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
};

template <>
inline constexpr auto kProperties<FavoriteGroupModel> = std::tuple{
    Property{"current", &FavoriteGroupModel::current},
    Property{"groups", &FavoriteGroupModel::groups},
};

}  // namespace qoru
