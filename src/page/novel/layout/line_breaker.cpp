/*
 * Breaks a paragraph into lines with one QTextLayout, reused for each piece of the text, and keeps
 * a line's glyphs where they can serve for drawing. shapesAcrossLines decides that for a whole
 * piece, from the script and direction of its characters; if it finds one that depends on its
 * context, the lines of that piece carry no glyphs. breakLines changes the layout, so two threads
 * must not use one breaker at once.
 */
#include "page/novel/layout/line_breaker.h"

#include "utils/text.h"

namespace qoru {
namespace {

/// QTextLayout slows down with the length of its text, so it gets a long paragraph piece by piece.
constexpr qsizetype kPieceLength = 2048;

/// Scripts whose letters keep their shapes wherever a line breaks. That of unassigned characters is unknown.
bool keepsShapes(QChar::Script script) {
    switch (script) {
    case QChar::Script_Unknown:
    case QChar::Script_Common:
    case QChar::Script_Inherited:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Hangul:
    case QChar::Script_Bopomofo: return true;
    default: return false;
    }
}

bool turnsRightToLeft(QChar::Direction direction) {
    switch (direction) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirRLI:
    case QChar::DirFSI: return true;
    default: return false;
    }
}

}  // namespace

bool isContextFree(char32_t c) {
    return keepsShapes(QChar::script(c)) && !turnsRightToLeft(QChar::direction(c));
}

// Must not accept a character that isContextFree would refuse, as shapesAcrossLines skips the full
// test after a yes. Both halves of a surrogate pair lie outside these ranges and so go on to the
// full test.
bool isPlainlyContextFree(char16_t c) {
    return c < 0x370 || (c >= 0x3000 && c < 0xA000) || (c >= 0xFF00 && c < 0xFFF0);
}

QTextOption readerTextOption() {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(Qt::LeftToRight);
    option.setUseDesignMetrics(true);
    return option;
}

QFont unhinted(QFont font) {
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

bool shapesAcrossLines(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isPlainlyContextFree(text[i].unicode())) continue;
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (!isContextFree(c)) return true;
    }
    return false;
}

LineBreaker::LineBreaker(const QFont& font) {
    layout_.setFont(unhinted(font));
    layout_.setTextOption(readerTextOption());
}

std::vector<LineBreaker::Line> LineBreaker::breakLines(const QString& text, double firstWidth, double width) {
    if (text.isEmpty()) return {{0, 0, 0, Glyphs{}}};
    std::vector<Line> lines;
    // Each piece begins where the last kept line ended. If the end of the first piece at 2048 cut
    // short a line that starts at 2030, that line is dropped and set again from 2030.
    for (int start = 0; start < text.size(); start = lines.back().start + lines.back().length) {
        qsizetype end = std::min(text.size(), start + kPieceLength);
        // Keeps a surrogate pair whole, which can make a piece of 2049 units.
        if (end < text.size() && text[end].isLowSurrogate()) ++end;

        const size_t linesBefore = lines.size();
        const QString piece = text.mid(start, end - start);
        const bool keepsGlyphs = !shapesAcrossLines(piece);
        layout_.setText(piece);
        layout_.beginLayout();
        for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
            // Looks at the lines of the whole paragraph, so the first line of a later piece gets
            // the full width.
            line.setLineWidth(lines.empty() ? firstWidth : width);
            if (line.textLength() == 0) continue;
            lines.push_back({start + line.textStart(), line.textLength(), line.naturalTextWidth(), std::nullopt});
            if (!keepsGlyphs) continue;
            // White space at the end stays in the line's length, so that the next line starts
            // after it, but it gets no glyphs.
            int visible = line.textLength();
            while (visible > 0 && isWhiteSpace(piece[line.textStart() + visible - 1])) --visible;
            const auto runs = visible > 0 ? line.glyphRuns(line.textStart(), visible) : QList<QGlyphRun>();
            lines.back().glyphs = Glyphs{runs, line.position(), line.ascent()};
        }
        layout_.endLayout();

        // The last line was ended by the piece, not by the width: it begins the next piece.
        if (end < text.size() && lines.size() > linesBefore + 1) lines.pop_back();
    }
    return lines;
}

}  // namespace qoru
