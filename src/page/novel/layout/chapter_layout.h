#pragma once

#include <compare>
#include <memory>
#include <vector>

#include "page/novel/layout/chapter_text.h"
#include "page/novel/layout/read_setting.h"

namespace qoru {

/// A place in a chapter that does not depend on the layout.
struct TextPosition {
    int paragraph = 0;  ///< In ChapterLayout::paragraphs.
    int offset = 0;

    // clang-tidy 14 takes the 0 that the defaulted comparison compares with for a null pointer.
    auto operator<=>(const TextPosition&) const = default;  // NOLINT(modernize-use-nullptr)
};

/// A glyph of a text line as the line's font sets it, before the line is stretched and placed on its page.
/// Qt's lengths are multiples of 1/64 of a pixel, which a float holds exactly.
struct NaturalGlyph {
    quint32 index = 0;
    float x = 0;        ///< From the start of the line.
    float y = 0;        ///< From the top of the line.
    float advance = 0;  ///< The font's own, without the letter spacing.
};

/// The glyphs of one run of a line's glyphs, in ChapterLayout::glyphs.
struct NaturalRun {
    int begin = 0;
    int end = 0;
};

/// Where the glyphs of a text line are, if the layout keeps them.
struct LineGlyphs {
    int firstRun = 0;   ///< In ChapterLayout::runs.
    int runCount = -1;  ///< Less than 0 where the layout keeps none, and the line is set where it is drawn.
    double ascent = 0;  ///< Of the line that set them.

    bool isKept() const { return runCount >= 0; }
};

/// A line of text or a picture, placed on its page. Lengths count from the text area's top left corner.
struct PageLine {
    enum class Kind {
        title,
        justified,  ///< Stretched to the right edge of the text area.
        plain,      ///< The short last line of a paragraph.
        picture,
    };

    Kind kind = Kind::plain;
    TextPosition start;
    int length = 0;
    int indentation = 0;  ///< The full-width spaces that `x` stands for. They are no part of the text.
    double x = 0;
    double top = 0;
    double height = 0;
    LineGlyphs glyphs;  ///< None kept for a picture.
};

struct PageLayout {
    std::vector<PageLine> lines;  ///< Never empty.
    double top = 0;               ///< Where the page begins when all pages are joined into one column.
    double height = 0;            ///< In that column, so with the gap after its last paragraph.
};

/// A chapter cut into pages. It holds no fonts and never changes, so any thread may read it.
struct ChapterLayout {
    ChapterText text;
    ReadSetting setting;
    QRectF textArea;
    /// The title and then the paragraphs, converted and filtered. That of a picture is its picture string.
    QStringList paragraphs;
    std::vector<PageLayout> pages;
    /// The glyphs of the text lines, set once on the thread that paginated, so that drawing need not set
    /// them again. They are numbers, not fonts: a thread that draws them takes fonts of its own. The layout
    /// keeps those of a line whose glyphs are all in the family that the line's font takes first.
    QString titleFamily;
    QString bodyFamily;
    std::vector<NaturalRun> runs;
    std::vector<NaturalGlyph> glyphs;
    /// One number for each run of the paginator, never 0.
    quint64 pass = 0;
    /// False for the first pages of a chapter, handed over while the rest is laid out. The whole chapter of the
    /// same pass begins with the same pages.
    bool isWhole = true;

    int pageCount() const { return int(pages.size()); }
    QStringView textOf(const PageLine& line) const;

    // These need one page at least. "Column" is all pages joined.
    double columnHeight() const { return pages.back().top + pages.back().height; }
    int pageOf(TextPosition position) const;
    int pageAt(double columnY) const;
    double columnYOf(TextPosition position) const;
    /// The bottom of the paragraph's last line.
    double columnEndOf(int paragraph) const;
    /// The start of the line at that height.
    TextPosition positionAt(double columnY) const;
};

using Spans = std::shared_ptr<const ChapterLayout>;

}  // namespace qoru
