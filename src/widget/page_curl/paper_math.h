#pragma once

#include <QPointF>

namespace qoru {

/// y = slope × x + intercept, through `a` and `b`. Upright, its slope is infinite; of one point, NaN.
struct Line {
    QPointF a;
    QPointF b;
    double slope = 0;
    double intercept = 0;
};

Line calculateLineEquation(QPointF p, QPointF q);

/// Of the line through p1 and p2 with that through p3 and p4. Not finite when they are parallel or one is upright.
QPointF calculateIntersectionOfTwoLines(QPointF p1, QPointF p2, QPointF p3, QPointF p4);

/// The point of the line that lies a shadow's width beyond `a`, seen from `b`.
QPointF projectPointToLine(const Line& line);

bool isFinite(QPointF point);

}  // namespace qoru
