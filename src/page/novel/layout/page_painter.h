#pragma once

#include <QColor>
#include <QImage>

#include <stop_token>

#include "page/novel/layout/chapter_layout.h"

namespace qoru {

/// The text of one page on a clear ground, pixel for pixel as the screen shows it.
struct PaintedPage {
    QImage image;
    QRectF place;  ///< Relative to the text area. It is a little larger, as glyphs may overhang their lines.
};

/// Pictures are left out. Any thread may call it. A stop asked for ends it at the next line, with an empty page.
PaintedPage paintPage(const ChapterLayout& layout, int page, QColor color, double devicePixelRatio,
                      const std::stop_token& cancel = {});

}  // namespace qoru
