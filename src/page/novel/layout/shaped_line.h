#pragma once

#include <QGlyphRun>

#include "page/novel/layout/chapter_layout.h"

namespace qoru {

/// Keeps the glyphs of a chapter's lines in its layout, as plain numbers. It belongs to the thread that made
/// it, as the glyph runs that it is given do.
///
/// It keeps none of a line with a glyph in another family than the first that its font takes, such as a
/// fallback: Qt loads a fallback with another weight than the font asks for, so a thread could not find the
/// same font again from the family.
class GlyphKeeper {
public:
    /// Sets the families of the layout's setting.
    explicit GlyphKeeper(ChapterLayout& layout);

    /// Glyphs set on some line of that kind, whose positions count from `origin`.
    LineGlyphs keep(PageLine::Kind kind, const QList<QGlyphRun>& runs, QPointF origin, double ascent);

    /// Sets the text on a line of its own, without the white space at its end, in that font of the kind.
    LineGlyphs setAlone(PageLine::Kind kind, const QString& text, const QFont& font);

private:
    ChapterLayout& layout_;
};

/// The glyphs of one text line where they are drawn. It belongs to the thread that made it.
struct ShapedLine {
    /// Positions are on the baseline, and count from the text area's top left corner.
    QList<QGlyphRun> runs;
    /// Where each glyph that takes room begins, from left to right, and lastly where the line ends.
    std::vector<double> edges;
    /// Where the same glyphs began before the line was stretched, from its own start.
    std::vector<double> naturalEdges;
};

/// A gap between two characters of a line, or an end of it.
struct Caret {
    int offset;  ///< In the paragraph.
    double x;    ///< In the text area.
};

/// Turns the lines of a layout into glyphs in fonts of the thread that calls it. It sets the text of a line
/// whose glyphs the layout does not keep.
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
    /// In which the layout's kept glyphs are drawn.
    mutable QRawFont titleGlyphs_;
    mutable QRawFont bodyGlyphs_;
};

}  // namespace qoru
