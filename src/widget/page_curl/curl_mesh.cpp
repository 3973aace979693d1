#include "widget/page_curl/curl_mesh.h"

#include <QLineF>
#include <QPolygonF>

#include <algorithm>
#include <functional>

namespace qoru {
namespace {

constexpr int kEdgeShadowAlpha = 0x1F;
constexpr int kFoldShadowAlpha = 0x42;
constexpr int kCurveSegments = 24;
/// Triangles have jagged edges, so an outline gets a rim this wide that fades out.
constexpr double kRimWidth = 1;

/// 0 on the line through `from` that is square to from–to, and 1 on its parallel through `to`.
struct Ramp {
    QPointF from;
    QPointF to;

    double at(QPointF point) const {
        return QPointF::dotProduct(point - from, to - from) / QPointF::dotProduct(to - from, to - from);
    }

    Ramp reversed() const { return {to, from}; }
};

/// The part of a convex polygon where the ramp is 0 or more.
QPolygonF cut(const QPolygonF& polygon, const Ramp& ramp) {
    QPolygonF kept;
    for (qsizetype n = 0; n < polygon.size(); ++n) {
        const QPointF p = polygon[n];
        const QPointF q = polygon[(n + 1) % polygon.size()];
        const double atP = ramp.at(p);
        const double atQ = ramp.at(q);
        if (atP >= 0) kept << p;
        if ((atP >= 0) != (atQ >= 0)) kept << p + (q - p) * (atP / (atP - atQ));
    }
    return kept;
}

/// The stretch from `first` to `last` of a quadratic curve that runs from 0 to 1.
QPolygonF curve(QPointF start, QPointF control, QPointF end, double first = 0, double last = 1) {
    QPolygonF points;
    for (int n = 0; n <= kCurveSegments; ++n) {
        const double t = std::lerp(first, last, double(n) / kCurveSegments);
        points << (1 - t) * (1 - t) * start + 2 * t * (1 - t) * control + t * t * end;
    }
    return points;
}

/// A colour that fades out along a ramp, and is solid before it. Without a ramp it is solid all over.
struct Paint {
    QColor color;
    std::optional<Ramp> fade;

    QRgb at(QPointF point) const {
        const double left = fade ? std::clamp(1 - fade->at(point), 0.0, 1.0) : 1;
        return qPremultiply(qRgba(color.red(), color.green(), color.blue(), qRound(color.alpha() * left)));
    }
};

Paint shadow(int alpha, QPointF from, QPointF to) {
    return {QColor(0, 0, 0, alpha), Ramp{from, to}};
}

class Filler {
public:
    Filler(CurlMesh::Triangles& triangles, const QRectF& bounds) : triangles_(triangles), bounds_(bounds) {}

    /// The area between an outline and a point from which all of it is seen.
    void fan(QPointF centre, const QPolygonF& outline, const Paint& paint) {
        for (qsizetype n = 1; n < outline.size(); ++n) convex(QPolygonF({centre, outline[n - 1], outline[n]}), paint);
    }

    /// Along the outline, on the side away from `inside`.
    void rim(QPointF inside, const QPolygonF& outline, QColor color) {
        for (qsizetype n = 1; n < outline.size(); ++n) {
            const QPointF p = outline[n - 1];
            const QPointF q = outline[n];
            if (p == q) continue;
            QPointF out = QPointF(q.y() - p.y(), p.x() - q.x()) * (kRimWidth / QLineF(p, q).length());
            if (QPointF::dotProduct(out, inside - p) > 0) out = -out;
            add(QPolygonF({p, q, q + out, p + out}), {color, Ramp{p, p + out}});
        }
    }

private:
    /// Colours are blended linearly between vertices, so the polygon is cut where the fading begins and ends.
    void convex(const QPolygonF& polygon, const Paint& paint) {
        if (!paint.fade) return add(polygon, paint);
        const Ramp& fade = *paint.fade;
        add(cut(polygon, {fade.from, 2 * fade.from - fade.to}), paint);
        add(cut(cut(polygon, fade), fade.reversed()), paint);
    }

    /// A nearly level sheet has points millions of pixels away, which single precision would not survive.
    void add(QPolygonF polygon, const Paint& paint) {
        for (const Ramp& side :
             {Ramp{bounds_.topLeft(), bounds_.topRight()}, Ramp{bounds_.topLeft(), bounds_.bottomLeft()}}) {
            polygon = cut(cut(polygon, side), side.reversed());
        }
        for (qsizetype n = 2; n < polygon.size(); ++n) {
            for (const QPointF point : {polygon[0], polygon[n - 1], polygon[n]}) {
                triangles_.push_back({point, paint.at(point)});
            }
        }
    }

    CurlMesh::Triangles& triangles_;
    QRectF bounds_;
};

void addEdgeShadows(Filler filler, const PaperPoint& p) {
    const QPointF out1 = p.p1 - p.a;
    const QPointF out2 = p.p2 - p.a;
    const QPointF q = p.a + out1 + out2;
    const Paint first = shadow(kEdgeShadowAlpha, p.a, p.p1);
    const Paint second = shadow(kEdgeShadowAlpha, p.a, p.p2);
    filler.fan(p.f, curve(p.c + QPointF(out1.x(), 0), p.e + out1, p.b + out1) << p.p1 << p.a, first);
    filler.fan(p.f, curve(p.j + QPointF(0, out2.y()), p.i + out2, p.k + out2) << p.p2 << p.a, second);
    filler.fan(p.a, QPolygonF({q, p.p1}), first);
    filler.fan(p.a, QPolygonF({q, p.p2}), second);
}

}  // namespace

CurlMesh::CurlMesh(const PaperPoint& paper, const QRectF& bounds, QColor backColor) {
    if (!paper.isLifted() || bounds.isEmpty()) return;
    const PaperPoint& p = paper;
    addEdgeShadows({edgeShadows, bounds}, p);

    // The vertices d and i halve the curves: one half borders the uncovered page, the other the back side.
    const QPolygonF opening = curve(p.c, p.e, p.b, 0, 0.5) + curve(p.k, p.h, p.j, 0.5, 1);
    Filler(uncovered, bounds).fan(p.f, opening, {Qt::white});

    Filler filler(sheet, bounds);
    const QPointF foldCentre = p.a + (p.f - p.a) * Ramp{p.a, p.f}.at(p.d);
    const Paint foldShadow = shadow(kFoldShadowAlpha, foldCentre, p.g);
    filler.fan(p.f, opening, foldShadow);
    filler.rim(p.f, opening, foldShadow.color);

    const QPolygonF flap = curve(p.c, p.e, p.b, 0.5, 1) + QPolygonF({p.a}) + curve(p.k, p.h, p.j, 0, 0.5);
    filler.fan(foldCentre, flap, {backColor});
    filler.rim(foldCentre, flap, backColor);
    filler.rim(p.a, QPolygonF({p.d, p.i}), backColor);
}

}  // namespace qoru
