#pragma once

#include <QLatin1StringView>

namespace qoru {

/// The family of the interface, and of the novel reader unless the user has chosen another.
inline constexpr QLatin1StringView kDefaultFontFamily{"Noto Sans CJK SC"};

}  // namespace qoru
