#pragma once

#include <QGlyphRun>

#include "page/novel/layout/chapter_layout.h"

namespace qoru {

/// The glyphs of one text line where they are drawn. It belongs to the thread that made it.
struct ShapedLine {
    /// Positions are on the baseline, and count from the text area's top left corner.
    QList<QGlyphRun> runs;
    /// Where each glyph that takes room begins, from left to right, and lastly where the line ends.
    std::vector<double> edges;
    /// The same before the line was stretched, from its own start.
    std::vector<double> naturalEdges;
};

/// A gap between two characters of a line, or an end of it.
struct Caret {
    int offset;  ///< In the paragraph.
    double x;    ///< In the text area.
};

/// Turns the lines of a layout into glyphs.
class LineShaper {
public:
    /// The layout must outlive the shaper. Baselines and ideographs are put on whole device pixels.
    LineShaper(const ChapterLayout& layout, double devicePixelRatio);

    ShapedLine shape(const PageLine& line) const;

    /// Where a selection can begin or end, in the order of the text. There is one at least.
    std::vector<Caret> carets(const PageLine& line) const;

private:
    const QFont& fontOf(const PageLine& line) const;
    double snapped(double length) const { return std::round(length * ratio_) / ratio_; }

    const ChapterLayout& layout_;
    double ratio_;
    QFont title_;
    QFont body_;
    QFont plain_;
};

}  // namespace qoru
