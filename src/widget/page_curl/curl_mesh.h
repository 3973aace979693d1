#pragma once

#include <QColor>
#include <QRectF>

#include <vector>

#include "widget/page_curl/paper_point.h"

namespace qoru {

/// What is drawn over the top page to show it curled, as lists of triangles within the page's bounds.
/// Each list is drawn over those before it.
struct CurlMesh {
    struct Vertex {
        QPointF position;
        QRgb color = 0;  ///< Premultiplied.
    };
    using Triangles = std::vector<Vertex>;

    /// Empty for a sheet that is not lifted.
    CurlMesh(const PaperPoint& paper, const QRectF& bounds, QColor backColor);

    Triangles edgeShadows;  ///< Those that the turned part throws on its own page.
    Triangles uncovered;    ///< Where the page beneath shows.
    Triangles sheet;        ///< The fold's shadow on that page, then the back of the sheet.
};

}  // namespace qoru
