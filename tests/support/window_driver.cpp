/*
 * Drives a real Qt Quick window as a user would: it finds controls by what they show, brings them
 * into view and sends mouse, wheel, key and input method events. Lookups walk the item tree, leave
 * out hidden and pooled items, and are limited to the topmost menu or page where a click is meant.
 * Nearly every action first waits for the window to settle, since positions taken during an
 * animation would miss their target. Failures are thrown as exceptions that say what was missing.
 */
#include "support/window_driver.h"

#include <QDir>
#include <QInputMethodEvent>
#include <QTest>

#include <algorithm>

#include "platform/color_scheme.h"
#include "widget/navigator_view.h"
#include "widget/refresh_controller.h"
#include "widget/scroller.h"

namespace qoru {
namespace {

using Items = QList<QQuickItem*>;

// Twelve steps of 16 ms make a drag of 192 ms in event time.
constexpr int kDragSteps = 12;
constexpr int kMillisecondsPerDragStep = 16;
/// Event time, not waiting: a drag that rests this long before its release does not become a flick.
constexpr int kRestBeforeRelease = 200;
constexpr QSize kNarrow{360, 640};
constexpr QSize kWide{1200, 760};

void require(bool held, const QString& failure) {
    if (!held) throw std::runtime_error(failure.toStdString());
}

void collectShown(QQuickItem* item, Items& items) {
    // An invisible or fully transparent item hides its whole subtree, so the walk stops here.
    if (!item->isVisible() || item->opacity() == 0) return;
    items.append(item);
    for (QQuickItem* child : item->childItems()) collectShown(child, items);
}

QRectF sceneBox(const QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

/// Views hide the delegates that they keep for reuse without making them invisible.
bool isPooled(const QQuickItem* item) {
    // Climbs to the root, because the item may lie deep inside a pooled delegate. A delegate's
    // parent is the view's content item, and the view is the parent of that.
    for (; item->parentItem(); item = item->parentItem()) {
        QQuickItem* const view = item->parentItem()->parentItem();
        if (!view || !view->inherits("QQuickItemView") || !view->property("reuseItems").toBool()) continue;
        // Header and footer are no delegates, so itemAt() would not return them and they would
        // pass for pooled.
        if (item == view->property("headerItem").value<QQuickItem*>() ||
            item == view->property("footerItem").value<QQuickItem*>())
            continue;
        QQuickItem* there = nullptr;
        // Asks the view what it has one pixel inside the item's corner. A delegate in use is found
        // at its own place; a pooled one is not.
        QMetaObject::invokeMethod(view, "itemAt", Q_RETURN_ARG(QQuickItem*, there), Q_ARG(qreal, item->x() + 1),
                                  Q_ARG(qreal, item->y() + 1));
        if (there != item) return true;
    }
    return false;
}

Items shownItems(QQuickItem* root) {
    Items items;
    if (root) collectShown(root, items);
    items.removeIf(isPooled);
    return items;
}

void sortFromTopLeft(Items& items) {
    std::ranges::stable_sort(items, {}, [](const QQuickItem* item) {
        const QRectF box = sceneBox(item);
        // Comparing centres keeps a row together when its items differ in height: a label from y
        // 10 to 30 and a button from 0 to 40 both have their centre at 20, so the left edge
        // decides.
        return std::pair(qRound(box.center().y()), box.left());
    });
}

bool isInSight(const QQuickItem* item) {
    const QRectF box = sceneBox(item);
    for (const QQuickItem* around = item->parentItem(); around; around = around->parentItem()) {
        // Only ancestors that clip, and the root, can hide an item by their bounds. A row scrolled
        // out of its list fails here, though it is still visible to Qt.
        if ((around->clip() || !around->parentItem()) && !sceneBox(around).intersects(box)) return false;
    }
    return true;
}

QString shownText(const QQuickItem* item) {
    // The text property of a text edit may hold markup, so its plain characters are fetched
    // instead.
    if (item->inherits("QQuickTextEdit")) {
        QString plain;
        QMetaObject::invokeMethod(const_cast<QQuickItem*>(item), "getText", Q_RETURN_ARG(QString, plain), Q_ARG(int, 0),
                                  Q_ARG(int, item->property("length").toInt()));
        return plain.replace(QChar::ParagraphSeparator, u'\n');
    }
    // A text item that also has a name and a size counts as an icon, and its text is left out.
    const bool isIcon = item->property("name").isValid() && item->property("size").isValid();
    const bool isText = item->inherits("QQuickText") || item->inherits("QQuickTextInput");
    return isText && !isIcon ? item->property("text").toString() : QString();
}

// A name may be the shown text, the object name, a button's text or the placeholder of an input
// field.
bool isNamed(const QQuickItem* item, const QString& name) {
    return shownText(item) == name || item->objectName() == name ||
           (item->inherits("QQuickAbstractButton") && item->property("text") == name) ||
           (item->flags().testFlag(QQuickItem::ItemAcceptsInputMethod) && item->property("placeholderText") == name);
}

Items named(QQuickItem* root, const QString& name) {
    Items items = shownItems(root);
    items.removeIf([&](const QQuickItem* item) { return !isNamed(item, name); });
    // A button and its label are one control.
    const Items all = items;
    // Keeps only the outermost matches. The test runs against a copy, because the list changes
    // while items are being removed.
    items.removeIf([&](const QQuickItem* item) {
        return std::ranges::any_of(all, [&](const QQuickItem* other) { return other->isAncestorOf(item); });
    });
    sortFromTopLeft(items);
    return items;
}

Scroller* scrollerOf(const QQuickItem* item) {
    return item->findChild<Scroller*>(QString(), Qt::FindDirectChildrenOnly);
}

/// A refresh header that shows its result is about to slide away, and the rows with it.
bool isAboutToSlide(const QQuickItem* item) {
    auto* const refresher = item->property("controller").value<RefreshController*>();
    // A running refresh may last as long as a test holds its answer back, so it must not keep the
    // window from settling.
    if (!refresher || refresher->header()->phase() == RefreshIndicator::Running) return false;
    return refresher->header()->isHeld() || item->property("hold").toReal() > 0;
}

bool isRunningBehavior(const QObject* object) {
    if (!object->inherits("QQuickBehavior")) return false;
    const auto* const animation = object->property("animation").value<QObject*>();
    return animation && animation->property("running").toBool();
}

bool isMoving(const QQuickItem* item) {
    if (isAboutToSlide(item) || std::ranges::any_of(item->children(), isRunningBehavior)) return true;
    if (const auto* const pages = qobject_cast<const NavigatorView*>(item)) return pages->isMoving();
    if (item->inherits("QQuickPopupItem")) return item->opacity() < 1;
    if (!item->inherits("QQuickFlickable")) return false;
    const Scroller* const scroller = scrollerOf(item);
    // A list that is held by a drag counts as still; otherwise nothing could be looked up or
    // settled while the button is down.
    return (item->property("moving").toBool() && !item->property("dragging").toBool()) ||
           (scroller && scroller->isMoving());
}

}  // namespace

WindowDriver::WindowDriver(QQuickWindow& window) : window_(window) {
    // Exposure comes first, then activation, as key events need a window that has the focus.
    require(waitUntil([&] { return window.isExposed(); }), u"the window never showed"_s);
    window.requestActivate();
    require(waitUntil([&] { return window.isActive(); }), u"the window never got the keyboard"_s);
}

bool WindowDriver::sees(const QString& text) const {
    return waitUntil([&] { return texts().contains(text); });
}

bool WindowDriver::seesPart(const QString& part) const {
    return waitUntil([&] { return !texts().filter(part).isEmpty(); });
}

bool WindowDriver::seesNo(const QString& text) const {
    // Waits for the text to go; one that has not appeared yet passes at once.
    return waitUntil([&] { return !texts().contains(text); });
}

QStringList WindowDriver::texts() const {
    Items items = shownItems(window_.contentItem());
    items.removeIf([](const QQuickItem* item) { return shownText(item).isEmpty() || !isInSight(item); });
    sortFromTopLeft(items);
    QStringList texts;
    std::ranges::transform(items, std::back_inserter(texts), shownText);
    return texts;
}

QList<QQuickItem*> WindowDriver::inReach() const {
    Items items = shownItems(reachable());
    items.removeIf([](const QQuickItem* item) { return !isInSight(item); });
    sortFromTopLeft(items);
    return items;
}

QQuickItem* WindowDriver::reachable() const {
    // A menu takes the clicks from its first frame on, when it is still too faint to count as shown.
    Items items;
    for (const QQuickItem* layer : window_.contentItem()->childItems()) {
        if (layer->inherits("QQuickOverlay")) items.append(layer->childItems());
    }
    // Tests visibility only, not opacity, for the reason above.
    items.removeIf([](const QQuickItem* item) { return !item->isVisible(); });
    // Searched from the end, so the last popup in the overlay wins. Tooltips are passed over, as
    // they do not take the place of the page below.
    const auto menu = std::find_if(items.rbegin(), items.rend(), [](const QQuickItem* item) {
        return item->inherits("QQuickPopupItem") && item->parent() && !item->parent()->inherits("QQuickToolTip");
    });
    if (menu != items.rend()) return *menu;
    const auto* const pages = window_.findChild<NavigatorView*>();
    return pages && pages->topView() ? pages->topView() : window_.contentItem();
}

QQuickItem& WindowDriver::find(const Target& target) const {
    Items found;
    const bool appeared = waitUntil([&] {
        // A cheap look before settling. `nth` counts from 0, so 1 needs at least two matches.
        if (named(reachable(), target.name).size() <= target.nth) return false;
        settle();
        // Looked up again, because settling runs the event loop, which may have moved, replaced or
        // deleted the items seen before.
        found = named(reachable(), target.name);
        return found.size() > target.nth;
    });
    require(appeared, u"no control \"%1\" among: %2"_s.arg(target.name, texts().join(u" | ")));
    return *found[target.nth];
}

QPoint WindowDriver::centreOf(const Target& target) const {
    QQuickItem& item = find(target);
    for (const QQuickItem* around = item.parentItem(); around; around = around->parentItem()) {
        // Goes through every scroller around the item, from the innermost outwards, so nested
        // lists are handled too.
        if (Scroller* const scroller = scrollerOf(around)) scroller->reveal(&item);
    }
    const QPointer kept(&item);
    settle();
    // Scrolling can make a view destroy the delegate, and then the search starts over.
    if (!kept) return centreOf(target);
    // Aims at the part inside the window: in one 640 high, an item from y 600 to 700 is hit at
    // 620, not at 650.
    return sceneBox(&item).intersected(QRectF(QPointF(), window_.size())).center().toPoint();
}

QRectF WindowDriver::boundsOf(const Target& target) const {
    // Does not scroll, so the box may lie outside the window.
    return sceneBox(&find(target));
}

QRectF WindowDriver::toastBox() const {
    const std::function<QQuickItem*(QQuickItem*)> boxIn = [&](QQuickItem* item) -> QQuickItem* {
        if (item->objectName() == u"toast"_s) return item;
        for (QQuickItem* const child : item->childItems()) {
            if (QQuickItem* const box = boxIn(child)) return box;
        }
        return nullptr;
    };
    QQuickItem* const box = boxIn(window_.contentItem());
    // The toast's item may exist while hidden, so finding it is not enough: it must also have
    // faded in fully.
    require(box && waitUntil([&] { return box->isVisible() && box->opacity() == 1; }), u"no toast came"_s);
    settle();
    return sceneBox(box);
}

void WindowDriver::hover(const Target& target) {
    QTest::mouseMove(&window_, centreOf(target));
}

void WindowDriver::clickAt(QPoint point, Qt::MouseButton button) {
    settle();
    QTest::mouseMove(&window_, point);
    QTest::mouseClick(&window_, button, Qt::NoModifier, point);
}

void WindowDriver::drag(const Target& target, QPoint by, const std::function<void()>& whileHeld) {
    dragFrom(centreOf(target), by, whileHeld);
}

void WindowDriver::dragFrom(QPoint from, QPoint by, const std::function<void()>& whileHeld) {
    settle();
    QTest::mouseMove(&window_, from);
    QTest::mousePress(&window_, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= kDragSteps; ++step) {
        // Moves the clock of the test events instead of sleeping, so the speed of the drag is the
        // same on a slow machine.
        QTest::lastMouseTimestamp += kMillisecondsPerDragStep;
        // Each point is worked out from the start, so rounding does not add up: for a drag by 120,
        // step 3 is at 30.
        QTest::mouseMove(&window_, from + by * step / kDragSteps);
    }
    if (whileHeld) whileHeld();
    QTest::lastMouseTimestamp += kRestBeforeRelease;
    QTest::mouseRelease(&window_, Qt::LeftButton, Qt::NoModifier, from + by);
}

void WindowDriver::wheel(int notches, std::optional<QPoint> at, Qt::KeyboardModifiers modifiers) {
    settle();
    const QPoint point = at.value_or(QPoint(window_.width() / 2, window_.height() / 2));
    QTest::mouseMove(&window_, point);
    // Positive notches scroll down, which Qt expresses as a negative delta. Each notch is sent as
    // an event of its own, and 0 sends none.
    const QPoint notch(0, notches > 0 ? -QWheelEvent::DefaultDeltasPerStep : QWheelEvent::DefaultDeltasPerStep);
    for (int i = 0; i < std::abs(notches); ++i) {
        QWheelEvent event(point, window_.mapToGlobal(point), {}, notch, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(&window_, &event);
    }
    settle();
}

void WindowDriver::press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    settle();
    QTest::keyClick(&window_, key, modifiers);
}

void WindowDriver::type(const QString& text) {
    settle();
    // Goes by code points, so a character outside the basic plane is not split into its
    // surrogates.
    for (const char32_t code : text.toUcs4()) {
        if (code >= U' ' && code <= U'~') {
            QTest::keyClick(&window_, char(code));
        } else if (code == U'\n') {
            QTest::keyClick(&window_, Qt::Key_Return);
        } else {
            // Characters without a plain ASCII key arrive as an input method would commit them, at
            // the object that has the focus.
            QInputMethodEvent event;
            event.setCommitString(QString::fromUcs4(&code, 1));
            QCoreApplication::sendEvent(window_.focusObject(), &event);
        }
    }
}

void WindowDriver::fill(const Target& field, const QString& text) {
    // The click gives the field the focus; the keys that follow go to whatever has it.
    click(field);
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_Delete);
    type(text);
}

void WindowDriver::resize(int width, int height) {
    window_.resize(width, height);
    // The window system may apply the size later, so this waits for the content to have it.
    require(waitUntil([&] { return window_.contentItem()->size() == QSizeF(width, height); }),
            u"the window kept its size"_s);
    settle();
}

void WindowDriver::setDark(bool dark) {
    ColorScheme::instance().setDark(dark);
    settle();
}

void WindowDriver::nextFrame() const {
    bool drawn = false;
    const QObject context;
    // The context is destroyed before `drawn`, which ends the connection before the reference
    // dangles.
    QObject::connect(&window_, &QQuickWindow::afterAnimating, &context, [&] { drawn = true; });
    // Asks for a frame, as a window with nothing to change draws none. One that is no longer
    // exposed may never draw, and that ends the wait as well.
    window_.update();
    require(waitUntil([&] { return drawn || !window_.isExposed(); }), u"the window draws nothing"_s);
}

void WindowDriver::settle() const {
    require(settles(kPatience), u"the window never stopped moving"_s);
}

bool WindowDriver::settles(std::chrono::milliseconds patience) const {
    // Layouts are done just before a frame, and what is still sliding is elsewhere by the next one.
    const auto places = [this] {
        QList<QRectF> boxes;
        for (const QQuickItem* item : shownItems(window_.contentItem())) {
            if (item->inherits("QQuickAbstractButton")) boxes.append(sceneBox(item));
        }
        return boxes;
    };
    return waitUntil(
        [&] {
            const QList<QRectF> before = places();
            nextFrame();
            // Settled means that no button moved across a whole frame and no item reports an
            // animation. The first catches layout changes that no animation property shows.
            return before == places() && std::ranges::none_of(shownItems(window_.contentItem()), isMoving);
        },
        patience);
}

QImage WindowDriver::screenshot(const QString& name) const {
    settle();
    QImage picture = window_.grabWindow();
    const QString folder = qEnvironmentVariable("QORU_SCREENSHOTS");
    // Saved only when there is a name and the variable gives a folder; the picture is returned in
    // any case.
    if (!name.isEmpty() && !folder.isEmpty() && QDir().mkpath(folder)) picture.save(u"%1/%2.png"_s.arg(folder, name));
    return picture;
}

void WindowDriver::screenshots(const QString& name) {
    // Gives four pictures, such as "home-narrow-dark" for the name "home", and leaves the window
    // wide and light.
    for (const QSize size : {kNarrow, kWide}) {
        resize(size.width(), size.height());
        for (const bool dark : {true, false}) {
            setDark(dark);
            screenshot(u"%1-%2-%3"_s.arg(name, size == kNarrow ? u"narrow" : u"wide", dark ? u"dark" : u"light"));
        }
    }
}

}  // namespace qoru
