#pragma once

#include <QPointF>
#include <QSizeF>

#include "model/area_tap.h"

namespace qoru {

/// What a tap does in the ninth of the view that it falls in. A boundary belongs to the zone after it.
OperationType operationAt(const AreaTap& zones, QPointF position, QSizeF viewSize);

}  // namespace qoru
