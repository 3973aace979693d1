#pragma once

#include <QGlyphRun>
#include <QTextLayout>

#include <optional>
#include <vector>

namespace qoru {

/// How the reader's text is shaped, for breaking lines and for drawing them alike.
QTextOption readerTextOption();

/// The font in which lines are measured and their glyphs set. The widths are those of the font as it is
/// drawn, and a glyph met for the first time is measured much sooner.
QFont unhinted(QFont font);

/// Whether some line of that text could have glyphs of its own when set alone, apart from the paragraph:
/// where the direction of the text changes, or letters join their neighbours. It is where some character is
/// not context free.
bool shapesAcrossLines(QStringView text);

/// Whether the character is of a script whose letters keep their shapes wherever a line breaks, such as Latin
/// or the ideographs, and runs from left to right.
bool isContextFree(char32_t c);

/// A quicker answer for the blocks that most text is in, wholly context free: false for any other.
bool isPlainlyContextFree(char16_t c);

/// Breaks paragraphs into lines, in a time that is linear in their length.
class LineBreaker {
public:
    /// A line's glyphs as the paragraph sets them, without the white space at its end.
    struct Glyphs {
        QList<QGlyphRun> runs;
        QPointF origin;  ///< The line's top left corner, from which the positions of the runs count.
        double ascent = 0;
    };

    struct Line {
        int start;
        int length;
        double width;  ///< Without the white space at its end.
        /// Nothing where the line alone could be set otherwise (shapesAcrossLines).
        std::optional<Glyphs> glyphs;
    };

    /// The font is made unhinted.
    explicit LineBreaker(const QFont& font);

    /// The lines hold the whole text in order, each one character at least, however narrow the width.
    /// An empty text is one empty line.
    std::vector<Line> breakLines(const QString& text, double firstWidth, double width);

private:
    QTextLayout layout_;
};

}  // namespace qoru
