/*
 * Joins the chapter reader, the picture strip and the input of the reading page. A loaded chapter
 * goes through `setPictures` into `strip_`, whose `changed` signal calls `follow`; that chooses
 * the pictures that get a view, hands the position to the chapter reader and updates `current_`.
 * Turns by tap, swipe or key end in a seek or glide of the strip, or in another chapter. No other
 * method sets `current_`, even when single pages are shown. Positions count from 1 in the chapter
 * reader and from 0 here.
 */
#include "page/manga/manga_controller.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

#include "api/http/analyze_url.h"
#include "database/profile.h"
#include "platform/key_codes.h"

namespace qoru {
namespace {

// Stands for the end of a chapter whose length is not known yet. It fits an int, which
// `setPictures` casts it to, and the strip then clamps it to the last index.
constexpr qint64 kLastPicture = std::numeric_limits<int>::max();
constexpr qreal kColumnWidth = 800;
constexpr int kPagesBehind = 1;
constexpr int kPagesAhead = 2;

/// A drag turns the page from this share of the view's width, or this many pixels a second.
constexpr qreal kSwipeShare = 0.15;
constexpr qreal kSwipeVelocity = 400;

constexpr qreal kMaxZoom = 4;
/// A double tap enlarges to this; a wheel notch or a key press by the step.
constexpr qreal kDoubleTapZoom = 2;
constexpr qreal kZoomStep = 1.25;

}  // namespace

MangaController::MangaController(Navigator& navigator, const RouteArguments& arguments)
    : PageController(navigator, u"Qoru.Manga/MangaPage"_s),
      chapters_(arguments.required<std::shared_ptr<SearchItem>>("searchItem"), ChapterReader::Kind::pictures),
      decryptor_(ScriptDecryptor::Place::content, arguments.required<SiteRule>("siteRule")),
      host_(arguments.required<SiteRule>("siteRule").host.value_or(QString())),
      showsInfo_(Profile::instance().showMangaInfo()) {
    connect(&chapters_, &ChapterReader::loadStarted, this, [this] { setPictures({}); });
    connect(&chapters_, &ChapterReader::loaded, this, &MangaController::setPictures);
    connect(&strip_, &PictureStrip::changed, this, &MangaController::follow);
    menuTap_.setSingleShot(true);
    menuTap_.callOnTimeout(this, &MangaController::toggleMenu);
}

void MangaController::onInit() {
    wakeLock_.setEnabled(Profile::instance().mangaKeepOn());
    chapters_.open();
}

QCoro::Task<> MangaController::onClose() {
    chapters_.cancel();
    return chapters_.save();
}

MangaController::Direction MangaController::direction() {
    const qint64 stored = Profile::instance().mangaDirection();
    // A stored number that is neither 1 nor 2 counts as Scroll.
    return stored == LeftToRight || stored == RightToLeft ? Direction(stored) : Scroll;
}

void MangaController::setDirection(Direction direction) {
    Profile::instance().setMangaDirection(direction);
    setZoom(1, {});
    emit layoutChanged();
    seek(current_);
}

bool MangaController::landscape() {
    return Profile::instance().mangaLandscape();
}

void MangaController::setLandscape(bool landscape) {
    Profile::instance().setMangaLandscape(landscape);
    layOut();
}

void MangaController::setViewSize(QSizeF size) {
    if (std::exchange(viewSize_, size) != size) layOut();
}

qreal MangaController::stripWidth() const {
    // A window 1200 wide gives a column of 800, or 1200 with `landscape`. Only Scroll multiplies
    // this by the zoom, so 800 at zoom 1.5 becomes 1200.
    const qreal fitting = landscape() ? viewSize_.width() : std::min(viewSize_.width(), kColumnWidth);
    return direction() == Scroll ? fitting * zoom_ : fitting;
}

void MangaController::layOut() {
    strip_.setViewSize({stripWidth(), viewSize_.height()});
    emit layoutChanged();
}

// The strip holds the current picture in every mode.
void MangaController::seek(int index) {
    strip_.seek(index);
}

void MangaController::turn(bool forward) {
    if (chapters_.isLoading()) return;
    const int wanted = current_ + (forward ? 1 : -1);
    if (direction() == Scroll) {
        // The strip refuses only at its end, and then the turn goes on into the next or previous
        // chapter.
        if (strip_.turn(forward)) return;
    } else if (wanted >= 0 && wanted < count()) {
        seek(wanted);
        // Forward gives 1 with LeftToRight and -1 with RightToLeft; backward gives the opposite.
        emit turned(forward == (direction() == LeftToRight) ? 1 : -1);
        return;
    }
    if (forward) {
        chapters_.next();
    } else {
        chapters_.previousAt(kLastPicture);
    }
}

void MangaController::turnTowards(Qt::Edge edge) {
    // The right edge means forward in Scroll and LeftToRight, and backward in RightToLeft.
    turn((edge == Qt::RightEdge) != (direction() == RightToLeft));
}

bool MangaController::turnsAt(qreal x) const {
    const qreal third = viewSize_.width() / 3;
    const bool outer = x < third || x > 2 * third;
    return outer && !showMenu_ && direction() != Scroll && chapters_.isReady() && zoom_ == 1;
}

void MangaController::tap(qreal x) {
    if (!turnsAt(x)) return menuTap_.start(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    turnTowards(x < viewSize_.width() / 3 ? Qt::LeftEdge : Qt::RightEdge);
}

void MangaController::doubleTap(QPointF point) {
    if (turnsAt(point.x())) return tap(point.x());
    // Stops the menu that the first tap of the pair has scheduled.
    menuTap_.stop();
    setZoom(zoom_ > 1 ? 1 : kDoubleTapZoom, point);
}

void MangaController::zoomByWheel(qreal angle, QPointF point) {
    // As a power, the steps multiply: one notch is 120, so an angle of 240 enlarges by 1.25 * 1.25
    // = 1.5625, and -240 undoes that. Smaller angles give a part of a step.
    setZoom(zoom_ * std::pow(kZoomStep, angle / int(QWheelEvent::DefaultDeltasPerStep)), point);
}

void MangaController::panBy(QPointF distance) {
    if (zoom_ == 1) return;
    const QPointF before = std::exchange(zoomOffset_, zoomOffset_ + distance);
    // With the zoom unchanged, this only clamps the new offset to the edges. It also returns
    // before its signal, so the signal is sent below, and only if the picture has really moved.
    setZoom(zoom_, {});
    if (zoomOffset_ != before) emit zoomChanged();
}

void MangaController::setZoom(qreal zoom, QPointF point) {
    zoom = std::clamp(zoom, 1.0, kMaxZoom);
    // The point of the picture under `point` stays there; then no edge may come inside the view.
    QPointF offset = point - (point - zoomOffset_) * (zoom / zoom_);
    // In a view 400 wide, going from zoom 1 to 2 at x = 100 gives the offset 100 - 100 * 2 = -100,
    // within the allowed -400 to 0. At zoom 1 there is no room, and the offset returns to 0.
    const QSizeF room = viewSize_ * (zoom - 1);
    offset = {std::clamp(offset.x(), -room.width(), 0.0), std::clamp(offset.y(), -room.height(), 0.0)};
    const bool changed = zoom != zoom_;
    zoom_ = zoom;
    zoomOffset_ = offset;
    if (!changed) return;
    // The width of the strip contains the zoom, so its pictures have to be stacked again.
    if (direction() == Scroll) layOut();
    emit zoomChanged();
}

void MangaController::swipe(qreal distance, qreal velocity) {
    const bool thrown = std::abs(velocity) >= kSwipeVelocity;
    // A fast drag counts only if it ends in the direction it went, so flinging back cancels it
    // however long it was. A slow one needs 60 pixels in a view 400 wide.
    const bool meant = thrown ? velocity * distance > 0 : std::abs(distance) >= viewSize_.width() * kSwipeShare;
    if (meant) turnTowards(distance < 0 ? Qt::RightEdge : Qt::LeftEdge);
}

bool MangaController::pressKey(int key, int modifiers) {
    const bool scrolls = direction() == Scroll;
    if (key == Qt::Key_F5) {
        chapters_.refresh();
        return true;
    }
    if (modifiers & Qt::ControlModifier) {
        const QPointF middle(viewSize_.width() / 2, viewSize_.height() / 2);
        switch (key) {
        case Qt::Key_Plus:
        case Qt::Key_Equal: setZoom(zoom_ * kZoomStep, middle); return true;
        case Qt::Key_Minus: setZoom(zoom_ / kZoomStep, middle); return true;
        case Qt::Key_0: setZoom(1, middle); return true;
        // Other keys pressed with Ctrl go on to the mapping below.
        default: break;
        }
    }
    const auto raw = getRawKey(rawKeyEvent(key, Qt::KeyboardModifiers(modifiers)));
    if (!raw) return false;
    switch (*raw) {
    case RawKeyboardKey::left: turnTowards(Qt::LeftEdge); return true;
    case RawKeyboardKey::right: turnTowards(Qt::RightEdge); return true;
    case RawKeyboardKey::top:
    case RawKeyboardKey::bottom:
        // In Scroll, up and down are reported as not handled, which leaves them to others.
        if (!scrolls) turn(raw == RawKeyboardKey::bottom);
        return !scrolls;
    case RawKeyboardKey::dec: chapters_.previous(); return true;
    case RawKeyboardKey::inc: chapters_.next(); return true;
    case RawKeyboardKey::enter:
    case RawKeyboardKey::space: toggleMenu(); return true;
    default: return false;
    }
}

void MangaController::toggleMenu() {
    showMenu_ = !showMenu_;
    emit showMenuChanged();
}

void MangaController::setPictures(const QStringList& pictures) {
    if (direction() != Scroll) setZoom(1, {});
    // `show` does not compare sources, so a row of the former chapter with the same index and
    // place would keep its old picture if the rows were not emptied first.
    nearby_.reset({});
    pictures_.clear();
    for (const QString& picture : pictures) pictures_.append(AnalyzeUrl::pictureUrlFix(picture, host_));
    // The strip emits `changed` within this call, and `follow` then reads `pictures_`, so the list
    // has to be complete by now. Position 5 becomes index 4.
    strip_.reset(count(), int(std::clamp<qint64>(chapters_.position(), 1, kLastPicture) - 1));
    // The count may have changed even where `follow` found the same index and stayed silent.
    emit positionChanged();
}

void MangaController::follow() {
    const int current = strip_.current();
    // Of 10 pictures, index 9 gives 8 to 9. Without pictures this is 0 to -1, an empty range.
    const PictureStrip::Range pages{std::max(current - kPagesBehind, 0), std::min(current + kPagesAhead, count() - 1)};
    nearby_.show(direction() == Scroll ? strip_.nearby() : pages, pictures_, strip_);
    chapters_.setPosition(current + 1);
    // This runs after every scroll and layout, but the zoom and the signal below concern only a
    // change of picture.
    if (std::exchange(current_, current) == current) return;
    if (direction() != Scroll) setZoom(1, {});
    emit positionChanged();
}

}  // namespace qoru
