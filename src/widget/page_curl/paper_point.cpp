/*
 * Derives the folded outline from the corner and its resting place. The fold is the perpendicular
 * bisector of a–f, and meets the page's edges in e and h; later points build on earlier ones, so
 * the order of the steps matters.
 */
#include "widget/page_curl/paper_point.h"

#include "widget/page_curl/paper_math.h"

namespace qoru {

PaperPoint::PaperPoint(QPointF touch, QSizeF size) : a(touch), f(size.width(), size.height()) {
    const auto square = [](double value) { return value * value; };
    const auto foldAlongWidth = [&] {
        g = (a + f) / 2;
        e = {g.x() - square(f.y() - g.y()) / (f.x() - g.x()), f.y()};
        c = e - (f - e) / 2;
    };
    foldAlongWidth();
    if (a.x() > 0 && c.x() <= 0) {
        // Shrinks the whole fold towards f until c is on the left edge. On a page of 240 by 400, a
        // touch at (40, 200) puts c at x −60; the factor 240 / 300 moves the corner to (80, 240).
        a = f - (f - a) * (size.width() / (f.x() - c.x()));
        foldAlongWidth();
        c.setX(0);
    }
    h = {f.x(), g.y() - square(f.x() - g.x()) / (f.y() - g.y())};
    j = h - (f - h) / 2;

    const auto straightFrom = [&](QPointF control) {
        const QPointF crossing = calculateIntersectionOfTwoLines(c, j, a, control);
        // The line c–j runs half-way between the fold and a, so the midpoint is the same point. It
        // is needed when a–control is upright, as at 45 degrees.
        return isFinite(crossing) ? crossing : (a + control) / 2;
    };
    b = straightFrom(e);
    k = straightFrom(h);
    // The middle of a quadratic curve, at t = 0.5.
    d = ((c + b) / 2 + e) / 2;
    i = ((j + k) / 2 + h) / 2;
    p1 = projectPointToLine(calculateLineEquation(a, h));
    p2 = projectPointToLine(calculateLineEquation(a, e));
}

bool PaperPoint::isLifted() const {
    return a.y() != f.y() && isFinite(d) && isFinite(i);
}

}  // namespace qoru
