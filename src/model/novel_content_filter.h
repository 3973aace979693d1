#pragma once

#include <QString>

#include <optional>

#include "model/property.h"

namespace qoru {

/// A literal replacement that the novel reader applies to every paragraph of every book.
struct NovelContentFilter {
    std::optional<QString> src;
    std::optional<QString> to;
    std::optional<qint64> addTime;
    std::optional<qint64> topTime;  ///< When the filter was pinned; absent while it is not.
    std::optional<bool> enable;

    struct Changes {
        std::optional<bool> enable;
        std::optional<QString> src;
        std::optional<QString> to;
        std::optional<qint64> topTime;
    };

    /// The copy is pinned only when `changes` has a pin time.
    NovelContentFilter copyWith(std::optional<qint64> newAddTime, const Changes& changes = {}) const;

    /// Changes with `addTime`, `src` and `to`, so an edited filter is another record.
    qint64 recordId() const;
};

template <>
inline constexpr auto kProperties<NovelContentFilter> = std::tuple{
    Property{"src", &NovelContentFilter::src},         Property{"to", &NovelContentFilter::to},
    Property{"addTime", &NovelContentFilter::addTime}, Property{"topTime", &NovelContentFilter::topTime},
    Property{"enable", &NovelContentFilter::enable},
};

}  // namespace qoru
