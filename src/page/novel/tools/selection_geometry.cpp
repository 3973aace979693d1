/*
 * Maps between positions in a chapter's text and coordinates in the view, by way of the laid-out
 * lines and the caret places of each. `linesOf` gathers the placed lines of this chapter in text
 * order, which `positionAt` and `boxesOf` build on. `textOf` needs no placed pages and goes
 * through the whole chapter, so a range may reach beyond what is in sight.
 */
#include "page/novel/tools/selection_geometry.h"

#include <algorithm>

namespace qoru {

TextRange TextRange::between(const PageLine& first, const PageLine& last) {
    return {first.start, {last.start.paragraph, last.start.offset + last.length}};
}

TextRange TextRange::intersected(const TextRange& other) const {
    // Ranges that do not meet give a start at or past the end, which `isEmpty` reports.
    return {std::max(start, other.start), std::min(end, other.end)};
}

SelectionGeometry::SelectionGeometry(Spans spans) : spans_(std::move(spans)), shaper_(*spans_, 1) {}

std::vector<SelectionGeometry::PlacedLine> SelectionGeometry::linesOf(const std::vector<PlacedPage>& pages) const {
    std::vector<PlacedLine> lines;
    for (const auto& [page, origin] : pages) {
        if (page.spans != spans_) continue;
        for (const PageLine& line : spans_->pages[page.index].lines) {
            if (line.kind != PageLine::Kind::picture) lines.push_back({&line, origin});
        }
    }
    // `positionAt` takes the first line as the top one and the last as the bottom one, whatever
    // the order of `pages`.
    std::ranges::sort(lines, {}, [](const PlacedLine& placed) { return placed.line->start; });
    return lines;
}

const std::vector<Caret>& SelectionGeometry::caretsOf(const PageLine& line) {
    // The keys are addresses of lines inside `spans_`, which this object holds, so a line is
    // shaped once.
    const auto [carets, isNew] = carets_.try_emplace(&line);
    if (isNew) carets->second = shaper_.carets(line);
    return carets->second;
}

std::optional<TextPosition> SelectionGeometry::positionAt(const std::vector<PlacedPage>& pages, QPointF point) {
    const std::vector<PlacedLine> lines = linesOf(pages);
    if (lines.empty()) return std::nullopt;
    const auto below = [&](const PlacedLine& placed) { return point.y() - placed.origin.y() - placed.line->top; };
    if (below(lines.front()) < 0) return lines.front().line->start;
    const PageLine& last = *lines.back().line;
    if (below(lines.back()) > last.height) return TextRange::between(last, last).end;

    // The line whose middle is nearest wins, so a point in the gap between two lines still finds
    // one.
    const auto [line, origin] = std::ranges::min(
        lines, {}, [&](const PlacedLine& placed) { return std::abs(below(placed) - placed.line->height / 2); });
    const double x = point.x() - origin.x();
    const Caret nearest = std::ranges::min(caretsOf(*line), {}, [x](const Caret& c) { return std::abs(c.x - x); });
    return TextPosition{line->start.paragraph, nearest.offset};
}

QList<QRectF> SelectionGeometry::boxesOf(const std::vector<PlacedPage>& pages, const TextRange& range) {
    QList<QRectF> boxes;
    for (const auto& [line, origin] : linesOf(pages)) {
        const TextRange part = range.intersected(TextRange::between(*line, *line));
        if (part.isEmpty()) continue;
        const std::vector<Caret>& carets = caretsOf(*line);
        const auto xOf = [&carets](int offset) {
            // The last caret is kept out of the search and so is the answer for any offset beyond
            // the others. With carets at 0, 2 and 4, offset 3 gives the one at 4, and so does 9.
            return std::ranges::lower_bound(carets.begin(), carets.end() - 1, offset, {}, &Caret::offset)->x;
        };
        const QRectF box(QPointF(xOf(part.start.offset), line->top),
                         QPointF(xOf(part.end.offset), line->top + line->height));
        // In right-to-left text the start lies to the right of the end, hence `normalized`.
        boxes.append(box.normalized().translated(origin));
    }
    return boxes;
}

QString SelectionGeometry::textOf(const TextRange& range) const {
    QString text;
    int paragraph = 0;
    for (const PageLayout& page : spans_->pages) {
        for (const PageLine& line : page.lines) {
            const TextRange part = range.intersected(TextRange::between(line, line));
            if (part.isEmpty() || line.kind == PageLine::Kind::picture) continue;
            if (std::exchange(paragraph, line.start.paragraph) != line.start.paragraph && !text.isEmpty())
                text += u'\n';
            text +=
                spans_->textOf(line).sliced(part.start.offset - line.start.offset, part.end.offset - part.start.offset);
        }
    }
    return text;
}

}  // namespace qoru
