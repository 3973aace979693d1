#pragma once

#include <map>

#include "page/novel/layout/shaped_line.h"
#include "page/novel/model/page_ref.h"

namespace qoru {

/// A stretch of one chapter.
struct TextRange {
    TextPosition start;
    TextPosition end;

    /// From the start of one line to the end of another.
    static TextRange between(const PageLine& first, const PageLine& last);

    bool isEmpty() const { return start >= end; }
    TextRange intersected(const TextRange& other) const;
};

/// Relates the text of one chapter to the view that its pages lie in. Pages of other chapters are ignored.
class SelectionGeometry {
public:
    explicit SelectionGeometry(Spans spans);

    const Spans& spans() const { return spans_; }

    /// The gap between two characters that is nearest to the point; nothing when no page is the chapter's.
    std::optional<TextPosition> positionAt(const std::vector<PlacedPage>& pages, QPointF point);

    /// What the range covers of each line, from the top.
    QList<QRectF> boxesOf(const std::vector<PlacedPage>& pages, const TextRange& range);

    /// A line for each paragraph. Pictures, indentation and the breaks of the layout are left out.
    QString textOf(const TextRange& range) const;

private:
    struct PlacedLine {
        const PageLine* line;
        QPointF origin;
    };

    std::vector<PlacedLine> linesOf(const std::vector<PlacedPage>& pages) const;
    const std::vector<Caret>& caretsOf(const PageLine& line);

    Spans spans_;
    LineShaper shaper_;
    std::map<const PageLine*, std::vector<Caret>> carets_;
};

}  // namespace qoru
