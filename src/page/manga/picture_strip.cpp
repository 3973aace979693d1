/*
 * Stacks pictures of guessed or known height and tracks the view's upper edge along them. A new
 * size or a seek ends in `layOut`, which measures outwards from the current picture, asks the view
 * to jump where needed and emits `changed`. The user's scrolling arrives through `scrolledTo`,
 * which derives the current picture from the offset and ends the hold that `seek` began.
 */
#include "page/manga/picture_strip.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>

namespace qoru {
namespace {

constexpr qreal kGuessedAspect = 1.4;
constexpr qreal kFooterHeight = 132;

// In heights of the view.
constexpr qreal kReadingLine = 1.0 / 3;
constexpr qreal kTurnShare = 0.9;
constexpr qreal kKeptBehind = 0.5;
constexpr qreal kLoadedAhead = 2;

/// A view that snaps to pixels may stop this short of where it was sent.
constexpr qreal kSlack = 1;

}  // namespace

qreal PictureStrip::footerHeight() {
    return kFooterHeight;
}

void PictureStrip::reset(int count, int start) {
    aspects_.assign(count, kGuessedAspect);
    // One edge more than there are pictures, so `top` and `bottom` have an element to read even
    // when the count is 0.
    edges_.assign(count + 1, 0);
    seek(start);
}

void PictureStrip::setViewSize(QSizeF size) {
    // From width 400 to 800, a depth of 150 becomes 300, the same spot in the picture. Before the
    // first size there is no width to compare with, and the depth stays.
    const qreal scale = view_.width() > 0 ? size.width() / view_.width() : 1;
    view_ = size;
    layOut(std::round(depth() * scale));
}

void PictureStrip::seek(int index) {
    // The inner `max` keeps the upper bound from falling below 0 when there are no pictures.
    current_ = std::clamp(index, 0, std::max(count() - 1, 0));
    held_ = true;
    layOut(0);
}

void PictureStrip::setNaturalSize(int index, QSize size) {
    if (index < 0 || index >= count() || size.isEmpty()) return;
    const qreal aspect = qreal(size.height()) / size.width();
    if (std::exchange(aspects_[index], aspect) != aspect) layOut(depth());
}

void PictureStrip::scrolledTo(qreal offset) {
    if (layingOut_ || count() == 0 || offset == offset_) return;
    offset_ = offset;
    held_ = false;
    // At an end of the strip, the reading line may stand in a neighbour of a short first or last
    // picture, so the ends decide by themselves.
    if (offset <= top() + kSlack) {
        current_ = 0;
    } else if (offset >= lastOffset() - kSlack) {
        current_ = count() - 1;
    } else {
        current_ = indexAt(offset + view_.height() * kReadingLine);
    }
    emit changed();
}

bool PictureStrip::turn(bool forward) {
    if (forward ? offset_ >= lastOffset() - kSlack : offset_ <= top() + kSlack) return false;
    emit glideRequested((forward ? kTurnShare : -kTurnShare) * view_.height());
    return true;
}

PictureStrip::Range PictureStrip::nearby() const {
    if (count() == 0 || view_.isEmpty()) return {0, -1};
    // A view 900 high at offset 3000 takes the pictures from 2550 to 5700.
    return {indexAt(offset_ - view_.height() * kKeptBehind), indexAt(offset_ + view_.height() * (1 + kLoadedAhead))};
}

int PictureStrip::indexAt(qreal y) const {
    const auto below = std::upper_bound(edges_.begin(), edges_.end(), y);
    // With edges 0, 500 and 900, a `y` of 500 finds the edge 900 and so picture 1. A `y` in the
    // footer is clamped to the last picture. There has to be at least one.
    return std::clamp(int(below - edges_.begin()) - 1, 0, count() - 1);
}

qreal PictureStrip::lastOffset() const {
    return std::max(top(), bottom() - view_.height());
}

void PictureStrip::layOut(qreal depth) {
    // Whole pixels, so that no seam shows between two pictures.
    const auto height = [this](int index) { return std::max(1.0, std::round(aspects_[index] * view_.width())); };
    // The top of the current picture is the fixed point. If that is 1000 and the picture before it
    // grows from 400 to 600, the earlier one's top moves from 600 to 400.
    for (int index = current_; index < count(); ++index) edges_[index + 1] = edges_[index] + height(index);
    for (int index = current_ - 1; index >= 0; --index) edges_[index] = edges_[index + 1] - height(index);

    const qreal offset = std::clamp(edges_[current_] + (held_ ? 0 : depth), top(), lastOffset());
    const bool moved = std::exchange(offset_, offset) != offset;
    {
        // The view keeps itself between the ends as they move, which is not the user scrolling.
        const QScopedValueRollback guard(layingOut_, true);
        emit laidOut();
        // A held picture is sent for again even at the same offset, since the view may have moved
        // by itself when the ends changed.
        if (moved || held_) emit jumpRequested(offset_);
    }
    emit changed();
}

}  // namespace qoru
