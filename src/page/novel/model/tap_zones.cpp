#include "page/novel/model/tap_zones.h"

#include <algorithm>

namespace qoru {

OperationType operationAt(const AreaTap& zones, QPointF position, QSizeF viewSize) {
    const std::optional<OperationType> grid[3][3] = {
        {zones.topLeft, zones.topCenter, zones.topRight},
        {zones.centerLeft, zones.center, zones.centerRight},
        {zones.bottomLeft, zones.bottomCenter, zones.bottomRight},
    };
    const auto third = [](double at, double extent) { return std::clamp(int(3 * at / std::max(1.0, extent)), 0, 2); };
    return grid[third(position.y(), viewSize.height())][third(position.x(), viewSize.width())].value_or(
        OperationType::none);
}

}  // namespace qoru
