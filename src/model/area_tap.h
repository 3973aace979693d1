#pragma once

#include <optional>

#include "model/options.h"
#include "model/property.h"

namespace qoru {

/// What a tap on each ninth of the novel reader's page does. A new one is the default map; a zone is
/// empty only when stored data says so.
struct AreaTap {
    std::optional<OperationType> topLeft = OperationType::last;
    std::optional<OperationType> topCenter = OperationType::last;
    std::optional<OperationType> topRight = OperationType::next;
    std::optional<OperationType> centerLeft = OperationType::last;
    std::optional<OperationType> center = OperationType::menu;
    std::optional<OperationType> centerRight = OperationType::next;
    std::optional<OperationType> bottomLeft = OperationType::next;
    std::optional<OperationType> bottomCenter = OperationType::next;
    std::optional<OperationType> bottomRight = OperationType::next;

    bool operator==(const AreaTap&) const = default;
};

template <>
inline constexpr auto kProperties<AreaTap> = std::tuple{
    Property{"topLeft", &AreaTap::topLeft},         Property{"topCenter", &AreaTap::topCenter},
    Property{"topRight", &AreaTap::topRight},       Property{"centerLeft", &AreaTap::centerLeft},
    Property{"center", &AreaTap::center},           Property{"centerRight", &AreaTap::centerRight},
    Property{"bottomLeft", &AreaTap::bottomLeft},   Property{"bottomCenter", &AreaTap::bottomCenter},
    Property{"bottomRight", &AreaTap::bottomRight},
};

}  // namespace qoru
