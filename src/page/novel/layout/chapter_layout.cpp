/*
 * Finds places in a chapter already cut into pages, by text position or by height in the joined
 * column. The lookups search for the last page, and then mostly the last line in it, that begins
 * at or before the wanted place, so pages and lines have to be in rising order.
 */
#include "page/novel/layout/chapter_layout.h"

#include <algorithm>
#include <limits>

namespace qoru {
namespace {

/// The index of the last element that begins at or before `value`, or of the first.
template <typename Element, typename Value, typename Begin>
int indexHolding(const std::vector<Element>& elements, Value value, Begin begin) {
    // With beginnings 0, 100 and 200, the value 150 stops at index 2 and gives 1. A value before
    // the first would give -1 and is raised to 0.
    return std::max(0, int(std::ranges::upper_bound(elements, value, {}, begin) - elements.begin()) - 1);
}

}  // namespace

QStringView ChapterLayout::textOf(const PageLine& line) const {
    return QStringView(paragraphs[line.start.paragraph]).sliced(line.start.offset, line.length);
}

int ChapterLayout::pageOf(TextPosition position) const {
    return indexHolding(pages, position, [](const PageLayout& page) { return page.lines.front().start; });
}

int ChapterLayout::pageAt(double columnY) const {
    return indexHolding(pages, columnY, &PageLayout::top);
}

double ChapterLayout::columnYOf(TextPosition position) const {
    const PageLayout& page = pages[pageOf(position)];
    return page.top + page.lines[indexHolding(page.lines, position, &PageLine::start)].top;
}

double ChapterLayout::columnEndOf(int paragraph) const {
    // This offset lies behind every line of the paragraph but before the next paragraph, so the
    // search ends at its last line, even if that is on a later page than its first.
    const TextPosition end{paragraph, std::numeric_limits<int>::max()};
    const PageLayout& page = pages[pageOf(end)];
    const PageLine& line = page.lines[indexHolding(page.lines, end, &PageLine::start)];
    return page.top + line.top + line.height;
}

TextPosition ChapterLayout::positionAt(double columnY) const {
    const PageLayout& page = pages[pageAt(columnY)];
    // Line tops count from their page, so the page's own top is taken off first.
    return page.lines[indexHolding(page.lines, columnY - page.top, &PageLine::top)].start;
}

}  // namespace qoru
