/*
 * Finds the ninth of the view that a tap hits and gives the operation set for it, or none.
 */
#include "page/novel/model/tap_zones.h"

#include <algorithm>

namespace qoru {

OperationType operationAt(const AreaTap& zones, QPointF position, QSizeF viewSize) {
    // 250 of 360 gives int(2.08), the last third; positions outside the view count as its edge.
    const auto third = [](double at, double extent) { return std::clamp(int(3 * at / std::max(1.0, extent)), 0, 2); };
    const int zone = 3 * third(position.y(), viewSize.height()) + third(position.x(), viewSize.width());
    return (zones.*kTapZones.at(zone)).value_or(OperationType::none);
}

}  // namespace qoru
