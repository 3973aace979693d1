#include "page/novel/layout/line_breaker.h"

namespace qoru {
namespace {

/// QTextLayout slows down with the length of its text, so it gets a long paragraph piece by piece.
constexpr qsizetype kPieceLength = 2048;

}  // namespace

QTextOption readerTextOption() {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(Qt::LeftToRight);
    option.setUseDesignMetrics(true);
    return option;
}

LineBreaker::LineBreaker(QFont font) {
    // The widths are the same, and a glyph met for the first time is measured much sooner.
    font.setHintingPreference(QFont::PreferNoHinting);
    layout_.setFont(font);
    layout_.setTextOption(readerTextOption());
}

std::vector<LineBreaker::Line> LineBreaker::breakLines(const QString& text, double firstWidth, double width) {
    if (text.isEmpty()) return {{0, 0, 0}};
    std::vector<Line> lines;
    for (int start = 0; start < text.size(); start = lines.back().start + lines.back().length) {
        qsizetype end = std::min(text.size(), start + kPieceLength);
        if (end < text.size() && text[end].isLowSurrogate()) ++end;

        const size_t linesBefore = lines.size();
        layout_.setText(text.mid(start, end - start));
        layout_.beginLayout();
        for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
            line.setLineWidth(lines.empty() ? firstWidth : width);
            if (line.textLength() == 0) continue;
            lines.push_back({start + line.textStart(), line.textLength(), line.naturalTextWidth()});
        }
        layout_.endLayout();

        // The last line was ended by the piece, not by the width: it begins the next piece.
        if (end < text.size() && lines.size() > linesBefore + 1) lines.pop_back();
    }
    return lines;
}

}  // namespace qoru
