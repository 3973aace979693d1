#pragma once

#include <QColor>
#include <QImage>

#include "page/novel/layout/chapter_layout.h"

namespace qoru {

/// The text of one page on a clear ground, pixel for pixel as the screen shows it.
struct PaintedPage {
    QImage image;
    QRectF place;  ///< Relative to the text area. It is a little larger, as glyphs may overhang their lines.
};

/// Pictures are left out. Any thread may call it.
PaintedPage paintPage(const ChapterLayout& layout, int page, QColor color, double devicePixelRatio);

}  // namespace qoru
