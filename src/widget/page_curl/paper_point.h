#pragma once

#include <QPointF>
#include <QSizeF>

namespace qoru {

/// The geometry of a sheet whose corner is lifted. Its outline runs c, e, b (a curve), a, then k, h, j (a curve).
struct PaperPoint {
    PaperPoint() = default;

    /// The corner rests at (width, height): with a height of 0 it is the top one. A `touch` that would tear
    /// the sheet off the left edge is pulled back towards the corner.
    PaperPoint(QPointF touch, QSizeF size);

    /// False while the corner rests or is level with its edge: there is no fold to draw then.
    bool isLifted() const;

    QPointF a;       ///< The lifted corner.
    QPointF f;       ///< Where it rests.
    QPointF g;       ///< Half-way between the two.
    QPointF e, h;    ///< The curves' control points, on the horizontal and on the vertical edge.
    QPointF c, j;    ///< Where the curves leave those edges.
    QPointF b, k;    ///< Where they become straight.
    QPointF d, i;    ///< Their vertices, between which the fold runs.
    QPointF p1, p2;  ///< Where the shadows of the edges a–b and a–k end.
};

}  // namespace qoru
