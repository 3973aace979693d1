#pragma once

#include <QPointF>
#include <QSizeF>

#include <array>

#include "model/area_tap.h"

namespace qoru {

/// Row by row from the top left.
inline constexpr std::array kTapZones{
    &AreaTap::topLeft,     &AreaTap::topCenter,  &AreaTap::topRight,     &AreaTap::centerLeft,  &AreaTap::center,
    &AreaTap::centerRight, &AreaTap::bottomLeft, &AreaTap::bottomCenter, &AreaTap::bottomRight,
};

/// What a tap does in the ninth of the view that it falls in. A boundary belongs to the zone after it.
OperationType operationAt(const AreaTap& zones, QPointF position, QSizeF viewSize);

}  // namespace qoru
