#include "page/novel/layout/shaped_line.h"

#include <QFontInfo>
#include <QFontMetricsF>

#include <algorithm>

#include "page/novel/layout/line_breaker.h"
#include "utils/text.h"

namespace qoru {
namespace {

/// How many characters of a paragraph's first line, its indentation included, keep their spacing.
constexpr int kUnstretchedAtStart = 3;
/// A glyph this wide, as a share of the font size, is an ideograph.
constexpr double kFullWidth = 0.95;
constexpr double kCaretTolerance = 0.5;

struct Glyph {
    QPointF* position;
    double advance;
};

QTextLine naturalLine(QTextLayout& layout) {
    QTextOption option = readerTextOption();
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return line;
}

/// Spreads the glyphs, which are in order, so that the last ends at `width`. The first `kept` keep the
/// room that follows them. A glyph without a width of its own, such as an accent, stays with the one before.
void justify(const std::vector<Glyph>& glyphs, double width, int kept) {
    const auto takesRoom = [](const Glyph& glyph) { return glyph.advance > 0; };
    const int gaps = int(std::ranges::count_if(glyphs, takesRoom)) - 1;
    if (gaps < 1) return;
    if (kept >= gaps) kept = 0;
    const Glyph& last = *std::find_if(glyphs.rbegin(), glyphs.rend(), takesRoom);
    const double extra = (width - last.position->x() - last.advance) / (gaps - kept);
    int cell = -1;
    for (const Glyph& glyph : glyphs) {
        cell += takesRoom(glyph) ? 1 : 0;
        glyph.position->rx() += extra * std::max(0, cell - kept);
    }
}

/// The face that the font takes first, in which the layout keeps glyphs. Qt makes it as the font asks, unlike
/// a fallback, and it is the one that measures the font, so that no other is made for it.
QRawFont rawFontIn(QFont font, const QString& family) {
    QRawFont first = QRawFont::fromFont(font);
    if (first.familyName() == family) return first;
    font.setFamilies({family});
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoFontMerging));
    return QRawFont::fromFont(font);
}

}  // namespace

GlyphKeeper::GlyphKeeper(ChapterLayout& layout) : layout_(layout) {
    layout.titleFamily = QFontInfo(layout.setting.titleFont()).family();
    layout.bodyFamily = QFontInfo(layout.setting.bodyFont()).family();
}

LineGlyphs GlyphKeeper::keep(PageLine::Kind kind, const QList<QGlyphRun>& runs, QPointF origin, double ascent) {
    const QString& family = kind == PageLine::Kind::title ? layout_.titleFamily : layout_.bodyFamily;
    const auto isInFamily = [&family](const QGlyphRun& run) { return run.rawFont().familyName() == family; };
    if (!std::ranges::all_of(runs, isInFamily)) return {};

    const LineGlyphs line{int(layout_.runs.size()), int(runs.size()), ascent};
    for (const QGlyphRun& run : runs) {
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        const auto advances = run.rawFont().advancesForGlyphIndexes(indexes, QRawFont::UseDesignMetrics);
        const int begin = int(layout_.glyphs.size());
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            const QPointF at = positions[i] - origin;
            layout_.glyphs.push_back({indexes[i], float(at.x()), float(at.y()), float(advances[i].x())});
        }
        layout_.runs.push_back({begin, int(layout_.glyphs.size())});
    }
    return line;
}

LineGlyphs GlyphKeeper::setAlone(PageLine::Kind kind, const QString& text, const QFont& font) {
    QTextLayout layout(trimRight(text), font);
    const QTextLine natural = naturalLine(layout);
    return keep(kind, natural.glyphRuns(), natural.position(), natural.ascent());
}

LineShaper::LineShaper(const ChapterLayout& layout, double devicePixelRatio)
    : layout_(layout), ratio_(devicePixelRatio), title_(layout.setting.titleFont()), body_(layout.setting.bodyFont()) {}

const QFont& LineShaper::fontOf(const PageLine& line) const {
    return line.kind == PageLine::Kind::title ? title_ : body_;
}

ShapedLine LineShaper::shape(const PageLine& line) const {
    const QFont& font = fontOf(line);
    ShapedLine shaped;
    std::vector<QList<QPointF>> positions;
    std::vector<Glyph> glyphs;
    double ascent = line.glyphs.ascent;
    if (line.glyphs.isKept()) {
        const bool isTitle = line.kind == PageLine::Kind::title;
        QRawFont& rawFont = isTitle ? titleGlyphs_ : bodyGlyphs_;
        // The body's glyphs are the same with and without its letter spacing.
        if (!rawFont.isValid()) {
            rawFont = rawFontIn(isTitle ? title_ : body_, isTitle ? layout_.titleFamily : layout_.bodyFamily);
        }
        positions.reserve(line.glyphs.runCount);
        for (int r = line.glyphs.firstRun; r < line.glyphs.firstRun + line.glyphs.runCount; ++r) {
            const NaturalRun& natural = layout_.runs[r];
            QList<quint32> indexes;
            QList<QPointF>& ofRun = positions.emplace_back();
            for (int i = natural.begin; i < natural.end; ++i) {
                indexes.append(layout_.glyphs[i].index);
                ofRun.append(QPointF(layout_.glyphs[i].x, layout_.glyphs[i].y));
            }
            for (qsizetype i = 0; i < ofRun.size(); ++i) {
                glyphs.push_back({&ofRun[i], layout_.glyphs[natural.begin + i].advance});
            }
            QGlyphRun& run = shaped.runs.emplace_back();
            run.setRawFont(rawFont);
            run.setGlyphIndexes(indexes);
        }
    } else {
        QTextLayout text(trimRight(layout_.textOf(line).toString()), font);
        const QTextLine natural = naturalLine(text);
        ascent = natural.ascent();
        shaped.runs = natural.glyphRuns();
        positions.reserve(shaped.runs.size());
        for (const QGlyphRun& run : std::as_const(shaped.runs)) {
            QList<QPointF>& ofRun = positions.emplace_back(run.positions());
            const auto advances = run.rawFont().advancesForGlyphIndexes(run.glyphIndexes(), QRawFont::UseDesignMetrics);
            for (qsizetype i = 0; i < advances.size(); ++i) glyphs.push_back({&ofRun[i], advances[i].x()});
        }
    }
    // An accent sits at the end of its letter, where the next letter begins.
    std::ranges::stable_sort(glyphs, {}, [](const Glyph& g) { return std::pair(g.position->x(), g.advance > 0); });
    for (const auto& [position, advance] : glyphs) {
        if (advance > 0) shaped.naturalEdges.push_back(position->x());
    }

    if (line.kind == PageLine::Kind::justified) {
        const int kept = line.start.offset == 0 ? std::max(0, kUnstretchedAtStart - line.indentation) : 1;
        justify(glyphs, layout_.textArea.width() - line.x, kept);
    }

    const QFontMetricsF metrics(font);
    const double baseline = snapped(line.top + (line.height + metrics.ascent() - metrics.descent()) / 2);
    double end = line.x;
    for (const auto& [position, advance] : glyphs) {
        *position += QPointF(line.x, baseline - ascent);
        if (advance <= 0) continue;
        shaped.edges.push_back(position->x());
        end = position->x() + advance;
        if (advance >= kFullWidth * font.pixelSize()) position->setX(snapped(position->x()));
    }
    shaped.edges.push_back(end);
    for (qsizetype i = 0; i < shaped.runs.size(); ++i) shaped.runs[i].setPositions(positions[i]);
    return shaped;
}

std::vector<Caret> LineShaper::carets(const PageLine& line) const {
    const ShapedLine shaped = shape(line);
    QTextLayout text(trimRight(layout_.textOf(line).toString()), fontOf(line));
    const QTextLine natural = naturalLine(text);
    // Where the line alone ends, as its cursor positions are on the line alone. The paragraph may have
    // kerned its last glyph against the next line's first.
    std::vector<double> naturalEdges = shaped.naturalEdges;
    naturalEdges.push_back(natural.naturalTextWidth());
    std::vector<Caret> carets;
    for (int offset = 0;; offset = text.nextCursorPosition(offset)) {
        // A caret moves with the glyph that it is at, or within, as in a ligature.
        const double x = natural.cursorToX(offset);
        const auto next = std::ranges::upper_bound(naturalEdges, x + kCaretTolerance);
        const auto glyph = std::max<qsizetype>(0, next - naturalEdges.begin() - 1);
        carets.push_back({line.start.offset + offset, shaped.edges[glyph] + x - naturalEdges[glyph]});
        if (offset >= text.text().size()) return carets;
    }
}

}  // namespace qoru
