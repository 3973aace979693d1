/*
 * Paints the text lines of one page into a transparent image and reports where that image lies
 * relative to the text area. LineShaper gives the glyph runs, which are shifted by the image's
 * corner as they are drawn.
 */
#include "page/novel/layout/page_painter.h"

#include <QPainter>
#include <QtMath>

#include "page/novel/layout/shaped_line.h"

namespace qoru {

PaintedPage paintPage(const ChapterLayout& layout, int page, QColor color, double devicePixelRatio,
                      const std::stop_token& cancel) {
    const std::vector<PageLine>& lines = layout.pages[page].lines;
    const auto pixels = [devicePixelRatio](double length) { return qCeil(length * devicePixelRatio); };
    // With a title size of 24, larger than the body's, and a ratio of 2 this is 12 pixels, so the
    // place begins at (-6, -6).
    const int overhang = pixels(std::max(layout.setting.fontSize, layout.setting.titleSize()) / 4);
    // The bottom of the last line sets the height, so the page must hold at least one line.
    const QRect box = QRect(0, 0, pixels(layout.textArea.width()), pixels(lines.back().top + lines.back().height))
                          .adjusted(-overhang, -overhang, overhang, overhang);
    const QRectF place(QPointF(box.topLeft()) / devicePixelRatio, QSizeF(box.size()) / devicePixelRatio);

    QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(color);
    const LineShaper shaper(layout, devicePixelRatio);
    for (const PageLine& line : lines) {
        if (cancel.stop_requested()) return {};
        if (line.kind == PageLine::Kind::picture) continue;
        for (const QGlyphRun& run : shaper.shape(line).runs) painter.drawGlyphRun(-place.topLeft(), run);
    }
    painter.end();
    return {image, place};
}

}  // namespace qoru
