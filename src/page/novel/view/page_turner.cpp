/*
 * Maps the page flow's reports and the reader's drags onto the poses of three page slots. When the
 * flow reports a turn, follow() makes the new page's slot the current one and plays the way from
 * the old page to it. A drag in slide, cover or fade mode goes the other way round: it moves
 * position_, its end animates to a side or back, and only a finished animation lets turnPage()
 * move the flow, with turnDone_ set so that follow() does not play the turn again. In curl mode
 * the book controller holds the movement and position_ stays 0.
 */
#include "page/novel/view/page_turner.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace qoru {
namespace {

// For the way of one whole page.
constexpr int kSlideMilliseconds = 500;
constexpr int kDraggedOffMilliseconds = 400;
constexpr int kTurnMilliseconds = 350;

// What makes a drag a turn: its speed, or the share of the width that it has covered.
constexpr double kFlickVelocity = 100;
constexpr double kForwardShare = 0.45;
constexpr double kSlideBackShare = 0.35;
constexpr double kBackShare = 0.7;

/// A covering page goes further than its width, to take its shadow out of sight.
constexpr double kCoverTravel = 1.1;

double eased(QEasingCurve::Type curve, double progress) {
    return QEasingCurve(curve).valueForProgress(progress);
}

}  // namespace

PageTurner::PageTurner(PageFlow& flow, std::function<bool()> closeMenu)
    : flow_(flow), closeMenu_(std::move(closeMenu)) {
    connect(&flow, &PageFlow::changed, this, &PageTurner::follow);
    connect(&bookController_, &BookController::changed, this, &PageTurner::refresh);
    connect(&bookController_, &BookController::turnedForward, this, [this] { turnPage(+1); });
    connect(&bookController_, &BookController::turnedBack, this, [this] { turnPage(-1); });
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        // Only a running animation may move the pages; any other value would overwrite the
        // position that stop() or a drag has just set.
        if (!isAnimating()) return;
        position_ = value.toDouble();
        refresh();
    });
    connect(&animation_, &QVariantAnimation::finished, this, [this] {
        // An end value of 0 means that the page went back or that a reported turn was played out,
        // so the flow has nothing more to do.
        if (const int step = qRound(animation_.endValue().toDouble()); step != 0) turnPage(step);
    });
}

void PageTurner::setViewSize(QSizeF size) {
    // The width divides every drag movement, so it must not be 0, even before the view has a size.
    width_ = std::max(1.0, size.width());
    bookController_.setPageSize(size);
}

int PageTurner::side() const {
    if (mode_ != PageSwitch::curl) return position_ > 0 ? +1 : position_ < 0 ? -1 : 0;
    switch (bookController_.sheet()) {
    case BookController::Sheet::upPage: return -1;
    case BookController::Sheet::currentPage: return +1;
    default: return 0;
    }
}

void PageTurner::follow(PageFlow::Turn turn) {
    const PageSwitch mode = flow_.spans() ? flow_.spans()->setting.pageSwitch : PageSwitch::none;
    if (std::exchange(mode_, mode) != mode) {
        stop();
        emit lookChanged();
    }
    if (turn == PageFlow::Turn::none) return refresh();

    const int step = turn == PageFlow::Turn::forward ? +1 : -1;
    // The slots are a ring: with current_ at 2, a step forward gives (2 + 1 + 3) % 3 = 0. The new
    // page is current from here on, and the old one lies at offset -step.
    current_ = slotIndex(step);
    // A page change ends a running drag: with dragX_ empty, later updates and the end of that drag
    // are ignored.
    dragX_.reset();
    dragDirection_ = 0;
    if (turnDone_ || mode_ == PageSwitch::none) return stop();

    leftBehind_ = -step;
    if (mode_ == PageSwitch::curl) {
        step > 0 ? bookController_.next() : bookController_.last();
    } else {
        // The old page fills the view at first. After a step forward it is at offset -1, so the
        // position runs from -1 to 0.
        position_ = -step;
        animateTo(0);
    }
    refresh();
}

void PageTurner::stop() {
    animation_.stop();
    position_ = 0;
    bookController_.stop();
}

void PageTurner::refresh() {
    // After a jump the page just left is no neighbour, but it keeps its slot until it is out of sight.
    if (side() != leftBehind_) leftBehind_ = 0;
    for (const int offset : {0, +1, -1}) {
        // Offset 0 is tested by itself because leftBehind_ is also 0 when no page is left behind,
        // and the current slot must still be filled.
        if (offset == 0 || offset != leftBehind_) slot(offset).setPage(flow_.buildPage(offset));
    }
    pose();
}

void PageTurner::pose() {
    // A turn goes from an earlier page, which lies on top, to the one after it.
    const int earlier = std::min(side(), 0);
    // How far the earlier page has gone, from 0 to 1. At position -0.3 the earlier page is at
    // offset -1 and progress is 0.7, so a cover is shifted by -0.77 of its width.
    const double progress = position_ - earlier;
    PageSlot::Pose top{.shown = true, .onTop = true};
    PageSlot::Pose beneath{.shown = side() != 0};
    if (mode_ == PageSwitch::slide) {
        top.shift = -eased(QEasingCurve::InOutSine, progress);
        beneath.shift = top.shift + 1;
    } else if (mode_ == PageSwitch::cover) {
        top.shift = -kCoverTravel * progress;
    } else if (mode_ == PageSwitch::fade) {
        top.opacity = 1 - eased(dragDirection_ > 0 ? QEasingCurve::InSine : QEasingCurve::OutSine, progress);
    }
    slot(earlier).setPose(top);
    slot(earlier + 1).setPose(beneath);
    // The third slot is reset to the default pose. Offset 2 is the same slot as -1, since the ring
    // has three.
    slot(earlier + 2).setPose({});

    const int slotBeneath = mode_ == PageSwitch::curl && side() != 0 ? slotIndex(earlier + 1) : -1;
    if (std::exchange(slotBeneath_, slotBeneath) != slotBeneath) emit lookChanged();
}

void PageTurner::animateTo(double position) {
    const int whole = mode_ == PageSwitch::slide ? kSlideMilliseconds
                      : dragDirection_ > 0       ? kDraggedOffMilliseconds
                                                 : kTurnMilliseconds;
    animation_.stop();
    // The time shrinks with the way that is left: a slide let go at 0.6 that goes on to 1 takes
    // 500 * 0.4 = 200 ms.
    animation_.setDuration(std::max(1, qRound(whole * std::abs(position - position_))));
    animation_.setStartValue(position_);
    animation_.setEndValue(position);
    animation_.start();
}

void PageTurner::dragStart(QPointF position) {
    dragX_ = position.x();
    dragDirection_ = 0;
    if (mode_ == PageSwitch::curl) bookController_.dragStart(position);
}

void PageTurner::dragUpdate(QPointF position) {
    if (!dragX_ || mode_ == PageSwitch::none) return;
    // Movement to the left counts as forward: from x = 300 to 260 in a width of 400 is +0.1.
    const double moved = (std::exchange(*dragX_, position.x()) - position.x()) / width_;
    if (dragDirection_ == 0 && moved == 0) return;
    if (dragDirection_ == 0) dragDirection_ = moved > 0 ? +1 : -1;

    if (mode_ == PageSwitch::curl) {
        if (slot(dragDirection_).hasPage()) bookController_.dragUpdate(position);
        return;
    }
    animation_.stop();
    const bool bothWays = mode_ == PageSwitch::slide;
    // Cover and fade stay on the side that the drag first went for, while a slide may cross over
    // to the other neighbour.
    position_ = std::clamp(position_ + moved, bothWays || dragDirection_ < 0 ? -1.0 : 0.0,
                           bothWays || dragDirection_ > 0 ? 1.0 : 0.0);
    refresh();
}

bool PageTurner::dragCommits(double velocity) const {
    const double backShare = mode_ == PageSwitch::slide ? kSlideBackShare : kBackShare;
    // With no page animation position_ is 0, so only the speed can make a turn there.
    return std::abs(velocity) > kFlickVelocity || position_ > kForwardShare || position_ < -backShare;
}

void PageTurner::dragEnd(QPointF velocity) {
    if (!std::exchange(dragX_, std::nullopt)) return;
    if (mode_ == PageSwitch::curl) return bookController_.dragEnd();
    if (mode_ == PageSwitch::none) {
        const double speed = std::abs(velocity.x()) >= std::abs(velocity.y()) ? velocity.x() : velocity.y();
        // The stronger axis decides, so a flick up turns forward just as one to the left does.
        if (dragCommits(speed) && !closeMenu_()) turnPage(speed < 0 ? +1 : -1);
        return;
    }
    if (dragDirection_ == 0) return;
    // The order matters: the menu is asked only once the drag is enough for a turn, so a small
    // movement does not close it.
    const bool commits = dragCommits(velocity.x()) && !closeMenu_() && slot(dragDirection_).hasPage();
    animateTo(commits ? dragDirection_ : 0);
}

void PageTurner::turnPage(int step) {
    // The mark lasts only for this call, so it covers the report that the flow makes from inside
    // the tap call.
    const QScopedValueRollback shown(turnDone_, true);
    step > 0 ? flow_.tapNextPage() : flow_.tapLastPage();
    // The flow stays where it is when the chapter has yet to be loaded.
    stop();
}

}  // namespace qoru
