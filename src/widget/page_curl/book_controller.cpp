/*
 * Turns drags and requests into the movement of one corner point; each step computes a new
 * PaperPoint from it and emits changed(). A drag comes through dragStart(), dragUpdate() and
 * dragEnd(), a request through turn(), and both hand over to release(), which animates the corner
 * to its end. finish() then lays the sheet flat and reports the turn if a drag made it. While
 * `mode_` is idle no sheet is curled.
 */
#include "widget/page_curl/book_controller.h"

#include <algorithm>

namespace qoru {
namespace {

constexpr int kTurnMilliseconds = 350;
constexpr double kForwardStartInset = 50;
constexpr double kBackStartX = -200;

}  // namespace

BookController::BookController() {
    animation_.setDuration(kTurnMilliseconds);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& point) {
        // Setting the start or end value can emit valueChanged as well, before the animation runs;
        // the corner must not follow that.
        if (isAnimating()) moveCorner(point.toPointF());
    });
    connect(&animation_, &QVariantAnimation::finished, this, &BookController::finish);
}

void BookController::setPageSize(QSizeF size) {
    if (std::exchange(size_, size) != size) stop();
}

BookController::Sheet BookController::sheet() const {
    if (mode_ == Mode::idle) return Sheet::none;
    // A requested turn has already moved the caller's pages, so forward curls the page before the
    // current one. A drag has not, so there it is leftward, forward, that curls the current page.
    return mode_ == Mode::dragRight || mode_ == Mode::turnForward ? Sheet::upPage : Sheet::currentPage;
}

void BookController::next() {
    turn(Mode::turnForward, size_.width() - kForwardStartInset);
}

void BookController::last() {
    turn(Mode::turnBack, kBackStartX);
}

void BookController::turn(Mode mode, double startX) {
    if (isAnimating()) return;
    mode_ = mode;
    curlSize_ = size_;
    // One above the edge, since a corner level with it counts as not lifted.
    moveCorner({startX, size_.height() - 1});
    release(mode == Mode::turnForward);
}

void BookController::dragStart(QPointF position) {
    if (!isAnimating()) downPos_ = position;
}

void BookController::dragUpdate(QPointF position) {
    if (!downPos_) return;
    const auto [width, height] = std::pair(size_.width(), size_.height());
    if (mode_ == Mode::idle) mode_ = position.x() > downPos_->x() ? Mode::dragRight : Mode::dragLeft;

    const bool atTop = downPos_->y() <= height / 3;
    // On a page of 300 by 600, a press at (150, 100) lifts the top corner and one at (150, 500)
    // the bottom one. From (150, 300), or from x 100 or less, the sheet is pulled level along the
    // bottom.
    const bool byCorner = downPos_->x() > width / 3 && (atTop || downPos_->y() >= 2 * height / 3);
    curlSize_ = {width, byCorner && atTop ? 0 : height};
    // A mouse can leave the window; the corner cannot.
    const auto within = [](double value, double extent) { return std::max(1.0, std::min(value, extent - 1)); };
    moveCorner({within(position.x(), width), byCorner ? within(position.y(), height) : height - 1});
}

void BookController::dragEnd() {
    const auto downPos = std::exchange(downPos_, std::nullopt);
    if (!downPos || mode_ == Mode::idle) return;
    const double third = size_.width() / 3;
    release(mode_ == Mode::dragLeft && downPos->x() > third && corner_.x() < 2 * third);
}

void BookController::release(bool away) {
    isNext_ = away;
    // A request may come while a press is held; its later moves must not disturb the animation.
    downPos_.reset();
    animation_.setStartValue(corner_);
    animation_.setEndValue(QPointF(away ? -curlSize_.width() : curlSize_.width(), curlSize_.height()));
    animation_.start();
}

void BookController::moveCorner(QPointF point) {
    corner_ = point;
    paperPoint_ = PaperPoint(point, curlSize_);
    emit changed();
}

void BookController::stop() {
    animation_.stop();
    mode_ = Mode::idle;
    downPos_.reset();
    paperPoint_ = {};
    emit changed();
}

void BookController::finish() {
    // Read before stop() resets it. The signals come last, so that their receivers find the
    // controller idle.
    const Mode mode = mode_;
    stop();
    if (mode == Mode::dragRight) emit turnedBack();
    if (mode == Mode::dragLeft && isNext_) emit turnedForward();
}

}  // namespace qoru
