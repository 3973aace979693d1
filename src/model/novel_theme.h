#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

#include "model/property.h"

namespace qoru {

/// A stored look of the novel reader's page.
struct NovelTheme {
    std::optional<QString> name;
    std::optional<QString> img;  ///< In the form of the settings' `novelBackgroundImg`.
    std::optional<qint64> fit;
    std::optional<qint64> filter;
    std::optional<qint64> bgColor;    ///< ARGB.
    std::optional<qint64> textColor;  ///< ARGB.

    nlohmann::ordered_json toJson() const;
    bool operator==(const NovelTheme&) const = default;
};

template <>
inline constexpr auto kProperties<NovelTheme> = std::tuple{
    Property{"name", &NovelTheme::name},       Property{"img", &NovelTheme::img},
    Property{"fit", &NovelTheme::fit},         Property{"filter", &NovelTheme::filter},
    Property{"bgColor", &NovelTheme::bgColor}, Property{"textColor", &NovelTheme::textColor},
};

}  // namespace qoru
