/*
 * Line geometry in slope form. Upright and parallel lines are not tested for: the divisions by
 * zero yield infinity or NaN, which a caller finds with isFinite().
 */
#include "widget/page_curl/paper_math.h"

#include <QLineF>

#include <cmath>

namespace qoru {
namespace {

constexpr double kShadowWidth = 10;

}  // namespace

Line calculateLineEquation(QPointF p, QPointF q) {
    const double slope = (p.y() - q.y()) / (p.x() - q.x());
    return {p, q, slope, p.y() - slope * p.x()};
}

QPointF calculateIntersectionOfTwoLines(QPointF p1, QPointF p2, QPointF p3, QPointF p4) {
    const Line first = calculateLineEquation(p1, p2);
    const Line second = calculateLineEquation(p3, p4);
    // For y = x and y = 4 − x this is (4 − 0) / (1 + 1) = 2, so they meet at (2, 2).
    const double x = (second.intercept - first.intercept) / (first.slope - second.slope);
    return {x, x * first.slope + first.intercept};
}

QPointF projectPointToLine(const Line& line) {
    return line.a + (line.a - line.b) * (kShadowWidth / QLineF(line.a, line.b).length());
}

bool isFinite(QPointF point) {
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

}  // namespace qoru
