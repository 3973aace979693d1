/*
 * Drives the program's window with random input chosen from a seeded generator. run() repeats
 * step(), which first calls look() to record the page, its depth and how long it has stayed, and
 * then uses that state to decide between leaving and a weighted action. An action picks its
 * target, logs itself through send(), delivers the input with QTest or a Qt event, and ends in
 * pace(), which gives the program time to react. Logging has to come before delivery, so that the
 * last logged input is the one that set off a crash.
 */
#include "monkey.h"

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QScreen>
#include <QTest>

#include <cxxabi.h>

#include "database/site_rule_manage.h"
#include "page/home/home_tab_model.h"
#include "page/loading/app_loading_controller.h"
#include "report.h"
#include "support/demo_sites.h"

namespace qoru::monkey {
namespace {

using namespace std::chrono_literals;

/// Esc so many times on one page, and still there: a place that the user cannot leave.
constexpr int kEscapesThatLeave = 20;
// Counted in inputs sent, not in time.
constexpr int kStepsBetweenRuleChecks = 250;
// Milliseconds that the pointer seems to rest before the release in a drag that is not a flick, so
// that little speed is left to throw the content on.
constexpr int kDragRest = 200;
constexpr auto kLongestLook = 5s;
// The lower bound of random window sizes, and a size that resize() also picks on purpose.
constexpr QSize kSmallest{360, 640};

/// The places that a soak has to reach, by their views.
const QStringList kWanted = {
    u"Qoru.Home/HomePage 发现"_s,    u"Qoru.Discover/DiscoverSearchPage"_s,
    u"Qoru.Detail/DetailPage"_s,     u"Qoru.Novel/NovelPage"_s,
    u"Qoru.Manga/MangaPage"_s,       u"Qoru.Video/VideoPlayerPage"_s,
    u"Qoru.Audio/AudioPage"_s,       u"Qoru.Rss/RSSPage"_s,
    u"Qoru.ManageSite/ManageSite"_s, u"Qoru.EditSite/EditSitePage"_s,
    u"Qoru.Home/HomePage 我的"_s,    u"Qoru.Backup/BackupPage"_s,
};

// For an item that is scaled or rotated this is the upright box around it.
QRectF sceneBox(const QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

/// The part of an item that is in sight: inside the window and every clipping item around it.
QRectF visibleBox(const QQuickItem* item) {
    // The item must be in a window. One that spans y 600 to 700 in a window 640 high keeps a box
    // 40 high.
    QRectF box = sceneBox(item).intersected(QRectF(QPointF(), item->window()->size()));
    for (const QQuickItem* around = item->parentItem(); around && !box.isEmpty(); around = around->parentItem()) {
        // A parent that does not clip lets its children paint outside it, so its box must not cut
        // theirs.
        if (around->clip()) box = box.intersected(sceneBox(around));
    }
    return box;
}

// A handler is a QObject child and not a visual one, so childItems() would miss it. The class is
// private to Qt Quick, hence the test by name.
bool hasTapHandler(const QQuickItem* item) {
    return std::ranges::any_of(item->children(),
                               [](const QObject* child) { return child->inherits("QQuickTapHandler"); });
}

// Text fields count because a click gives them the focus for typeText(). The tap handler is looked
// for before the accepted buttons, since an item with a handler need not accept any button itself.
// Items that take the mouse for other ends, as a Flickable does for scrolling, are left out.
bool isClickable(const QQuickItem* item) {
    if (!item->isEnabled()) return false;
    if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) return true;
    if (hasTapHandler(item)) return true;
    return item->acceptedMouseButtons() != Qt::NoButton &&
           (item->inherits("QQuickAbstractButton") || item->inherits("QQuickMouseArea"));
}

QString typeName(const QObject* object) {
    QString name = QString::fromLatin1(object->metaObject()->className());
    // The QML engine adds a suffix to the class names of types written in QML.
    // "NovelPage_QMLTYPE_42" becomes "NovelPage", which reads the same from run to run.
    const qsizetype suffix = name.indexOf(u"_QML"_s);
    return suffix < 0 ? name : name.first(suffix);
}

QString demangled(const char* name) {
    int status = 0;
    // The demangler allocates its result with malloc, so it is released with free. On failure it
    // returns null, which free accepts, and the mangled name is used.
    char* const plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    QString text = QString::fromLatin1(status == 0 ? plain : name);
    std::free(plain);
    return text;
}

/// The first text shown in an item or in what it holds, cut short.
QString labelOf(const QQuickItem* item) {
    const QVariant text = item->property("text");
    // The type is checked because any item may have a property called "text" that is not a string.
    // Without a usable one the search goes depth first through the visible children.
    if (text.typeId() == QMetaType::QString && !text.toString().isEmpty()) return text.toString().left(24);
    for (const QQuickItem* child : item->childItems()) {
        if (!child->isVisible()) continue;
        if (QString label = labelOf(child); !label.isEmpty()) return label;
    }
    return {};
}

QString described(const QQuickItem* item) {
    QString text = typeName(item);
    if (!item->objectName().isEmpty()) text += u" #"_s + item->objectName();
    if (const QString label = labelOf(item); !label.isEmpty()) text += u" \""_s + label + u'"';
    return text;
}

QString pointText(QPoint point) {
    return u"(%1,%2)"_s.arg(point.x()).arg(point.y());
}

// The weight is relative to the sum of the weights, not a percentage.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
    int weight;
};

// These weights add up to 58, and pressKey() adds 4 for a letter: Up comes 6 times in 62. Esc is
// left out because escape() sends it and counts it. A change to the list changes what an old seed
// replays.
const std::array kKeys = {
    Key{Qt::Key_Up, {}, "Up", 6},
    Key{Qt::Key_Down, {}, "Down", 6},
    Key{Qt::Key_Left, {}, "Left", 5},
    Key{Qt::Key_Right, {}, "Right", 5},
    Key{Qt::Key_PageUp, {}, "PageUp", 3},
    Key{Qt::Key_PageDown, {}, "PageDown", 3},
    Key{Qt::Key_Home, {}, "Home", 2},
    Key{Qt::Key_End, {}, "End", 2},
    Key{Qt::Key_Return, {}, "Return", 4},
    Key{Qt::Key_Enter, {}, "Enter", 1},
    Key{Qt::Key_Space, {}, "Space", 3},
    Key{Qt::Key_F5, {}, "F5", 3},
    Key{Qt::Key_Plus, {}, "+", 2},
    Key{Qt::Key_Minus, {}, "-", 2},
    Key{Qt::Key_Tab, {}, "Tab", 3},
    Key{Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab", 1},
    Key{Qt::Key_Backspace, {}, "Backspace", 2},
    Key{Qt::Key_Delete, {}, "Delete", 1},
    Key{Qt::Key_Menu, {}, "Menu", 1},
    Key{Qt::Key_A, Qt::ControlModifier, "Ctrl+A", 1},
    Key{Qt::Key_C, Qt::ControlModifier, "Ctrl+C", 1},
    Key{Qt::Key_V, Qt::ControlModifier, "Ctrl+V", 1},
};

}  // namespace

// The site is built from the same seed; the XOR starts this generator at another value, so the two
// do not draw the same numbers. The clock starts here, and so a limit in seconds runs from
// construction and not from run().
Monkey::Monkey(RunningApp& app, FlakySite& site, const Options& options)
    : app_(app), site_(site), options_(options), random_(options.seed ^ 0x6d6f6e6b6579) {
    clock_.start();
}

void Monkey::run() {
    // A limit of zero is no limit. With both set, the one reached first ends the run.
    const auto done = [this] {
        return (options_.events > 0 && sent_ >= options_.events) ||
               (options_.duration.count() > 0 && clock_.elapsed() >= options_.duration.count() * 1000);
    };
    while (!done() && (options_.keepGoing || report::failures() == 0)) {
        try {
            step();
        } catch (const std::exception& error) {
            // What a view or a controller throws comes out of the input that set it off.
            report::fail(u"exception"_s, u"thrown out of input #%1: %2"_s.arg(sent_).arg(errorText(error)));
            // This ends the run even with keepGoing: the exception may have passed through Qt's
            // event delivery, which does not support that.
            return;
        }
    }
}

void Monkey::step() {
    look();
    // A step sends exactly one input, also when an action falls back on another, so no multiple of
    // 250 is skipped.
    if (sent_ > 0 && sent_ % kStepsBetweenRuleChecks == 0) putBackRules();

    // The longer it stays on a page, the likelier it leaves; home is left only by what it clicks.
    double leaving = depth_ > 1 ? std::min(0.4, 0.03 + 0.02 * double(depth_ - 2) + 0.004 * stepsHere_) : 0.01;
    // A place that it comes back to again and again, as the rule editor, is left sooner.
    if (depth_ > 1 && arrivals_ > 50 && visits_.value(place_) > arrivals_ / 8) leaving += 0.25;
    // Two deep and just arrived, the chance is 0.03. Four deep after 50 steps it is 0.03 + 0.04 +
    // 0.2 = 0.27, and it stops growing at 0.4. A place visited too often adds 0.25 on top of that
    // cap: with 100 arrivals, this starts at its 13th visit.
    if (chance(leaving)) return escape();
    // Home has many rows and few tabs; without a push it may stay on one tab for good.
    if (depth_ == 1 && chance(0.1)) return clickTab();

    enum Action { control, point, rightControl, rightPoint, doubleTap, pull, turn, key, text, size, back };
    // The weights stand in the order of the enum, whose last name also gives the array its size.
    // Without a field to type in they add up to 87, so a left click on a control comes 34 times in
    // 87, and text with its weight of 0 is never drawn.
    std::array<int, back + 1> weights = {34, 6, 5, 1, 2, 10, 8, 18, isTyping() ? 14 : 0, 2, 1};
    switch (std::discrete_distribution<int>(weights.begin(), weights.end())(random_)) {
    case control: return clickControl(Qt::LeftButton);
    case point: return clickPoint(Qt::LeftButton);
    case rightControl: return clickControl(Qt::RightButton);
    case rightPoint: return clickPoint(Qt::RightButton);
    case doubleTap: return doubleClick();
    case pull: return drag();
    case turn: return wheel();
    case key: return pressKey();
    case text: return typeText();
    case size: return resize();
    default: return clickPoint(Qt::BackButton);
    }
}

/// Notes each new page, and what looks like a page that cannot be left.
void Monkey::look() {
    Navigator& navigator = app_.navigator();
    const PageController* const top = navigator.top();
    const size_t depth = navigator.stack().size();
    const QString place = this->place();
    // The address alone is not enough, as a new page may get that of a deleted one, and a change
    // of tab on the home page keeps the same controller. top_ is compared here and not followed,
    // since its page may be gone.
    if (top != top_ || depth != depth_ || place != place_) {
        top_ = top;
        depth_ = depth;
        place_ = place;
        stepsHere_ = 0;
        escapesHere_ = 0;
        ++visits_[place];
        ++arrivals_;
        report::note(u"now at %1, %2 deep"_s.arg(place).arg(depth));
        return;
    }
    ++stepsHere_;
    // The presses are counted since the arrival and need not follow one another. At a depth of 1
    // there is no page below to go back to, so staying is no fault.
    if (depth > 1 && escapesHere_ >= kEscapesThatLeave) {
        // Reported before the page is removed, so that the screenshot still shows it.
        fail(u"stuck"_s, u"%1 presses of Esc never left %2"_s.arg(escapesHere_).arg(place));
        // To carry on, it takes the page away as no user can.
        if (PageController* const stuck = navigator.top()) navigator.remove(*stuck, {});
        // Should the page stay after all, it takes another 20 presses before the next report.
        escapesHere_ = 0;
    }
}

void Monkey::pace() {
    // Mostly as a person does, who looks before the next input; now and then at once, now and then
    // after what it asked for has come.
    if (chance(0.25)) {
        // Handles what is pending and returns, so the next input can arrive in the middle of a
        // load or an animation.
        QCoreApplication::processEvents();
        return;
    }
    // This comes for about 11 inputs in 100 (0.75 * 0.15). The results of both waits are dropped
    // because a page that is still busy is no failure.
    if (chance(0.15)) (void)waitUntil([this] { return site_.isIdle(); }, kLongestLook);
    (void)app_.settles(std::chrono::milliseconds(between(200, 1500)));
}

// Names the current place for the log, for the visit counts and for kWanted, whose entries must
// match this text exactly. The home page gets its tab's label added, as in "Qoru.Home/HomePage
// 发现", so that its tabs count as separate places. A controller without a view goes by its class
// name.
QString Monkey::place() const {
    const PageController* const top = app_.navigator().top();
    if (!top) return u"nowhere"_s;
    const auto* const loading = dynamic_cast<const AppLoadingController*>(top);
    if (!loading) return top->view().isEmpty() ? demangled(typeid(*top).name()) : top->view();
    const auto* const home = dynamic_cast<const HomeTabModel*>(loading->home());
    if (!home) return top->view();
    // tabs() cannot be called on a const model; nothing is changed through the cast.
    QAbstractListModel* const tabs = const_cast<HomeTabModel*>(home)->tabs();
    const int role = tabs->roleNames().key("label", -1);
    return home->view() + u' ' + tabs->data(tabs->index(home->currentIndex()), role).toString();
}

// Must be called before the input is delivered. The place is the one that look() saw at the start
// of the step. Text and place are filled in with one call, so a "%3" in a label is left as it is.
void Monkey::send(const QString& text) {
    report::event(++sent_, u"%1s %2 [%3]"_s.arg(double(clock_.elapsed()) / 1000, 0, 'f', 1).arg(text, place_));
}

void Monkey::fail(const QString& kind, const QString& text) {
    QString shot;
    if (!options_.screenshots.isEmpty()) {
        shot = u"%1/seed-%2-%3.png"_s.arg(options_.screenshots).arg(options_.seed).arg(++shots_);
        // A picture that cannot be saved is mentioned in the report and does not hold the failure
        // back.
        if (!app_.window().grabWindow().save(shot)) shot = u"(not saved)"_s;
    }
    report::fail(kind, shot.isEmpty() ? text : text + u"; screenshot "_s + shot);
}

// Built anew for each action, because any input may destroy items or move them. Slivers under 3
// pixels are dropped, which also removes items scrolled wholly out of sight, whose box is empty.
QList<QQuickItem*> Monkey::controls() const {
    QList<QQuickItem*> items = app_.inReach();
    items.removeIf([](const QQuickItem* item) {
        const QRectF box = visibleBox(item);
        return !isClickable(item) || box.width() < 3 || box.height() < 3;
    });
    return items;
}

// Stays within the middle 60% of the visible part, away from edges and rounded corners: a box from
// x 100 that is 50 wide gives x from 110 to 140. The braces fix the order of the draws, x before
// y, so a seed gives the same point with any compiler.
QPoint Monkey::pointIn(const QQuickItem& item) {
    const QRectF box = visibleBox(&item);
    const auto along = [&](qreal start, qreal length) {
        return qRound(start + length * std::uniform_real_distribution(0.2, 0.8)(random_));
    };
    return {along(box.left(), box.width()), along(box.top(), box.height())};
}

QPoint Monkey::anyPoint() {
    return {between(0, app_.window().width() - 1), between(0, app_.window().height() - 1)};
}

bool Monkey::isTyping() const {
    // A focus object that is no item gives null and counts as not typing. An item without a
    // readOnly property counts as writable.
    const auto* const focus = qobject_cast<const QQuickItem*>(app_.window().focusObject());
    return focus && focus->flags().testFlag(QQuickItem::ItemAcceptsInputMethod) &&
           !focus->property("readOnly").toBool();
}

void Monkey::clickControl(Qt::MouseButton button) {
    const QList<QQuickItem*> items = controls();
    // An empty list has nothing to pick from; the fallback still sends one input.
    if (items.isEmpty()) return clickPoint(button);
    QQuickItem* const item = anyOf(items);
    const QPoint point = pointIn(*item);
    // The item is described before the click, which may destroy it; it is not touched afterwards.
    send(u"%1 %2 on %3"_s.arg(button == Qt::RightButton ? u"right click"_s : u"click"_s, pointText(point),
                              described(item)));
    // Moves there first, so that hover effects take place before the press, as with a real mouse.
    QTest::mouseMove(&app_.window(), point);
    QTest::mouseClick(&app_.window(), button, Qt::NoModifier, point);
    pace();
}

void Monkey::clickTab() {
    static const QStringList kTabs = {u"收藏"_s, u"发现"_s, u"搜索"_s, u"我的"_s};
    QList<QQuickItem*> tabs = controls();
    tabs.removeIf([](const QQuickItem* item) {
        // Tabs are known by their text alone, so a button elsewhere with the same label counts
        // too. If a label in the program changes, kTabs has to follow, or this quietly becomes an
        // ordinary click.
        return !item->inherits("QQuickAbstractButton") || !kTabs.contains(item->property("text").toString());
    });
    if (tabs.isEmpty()) return clickControl(Qt::LeftButton);
    QQuickItem* const tab = anyOf(tabs);
    const QPoint point = pointIn(*tab);
    send(u"click %1 on the tab %2"_s.arg(pointText(point), described(tab)));
    QTest::mouseMove(&app_.window(), point);
    QTest::mouseClick(&app_.window(), Qt::LeftButton, Qt::NoModifier, point);
    pace();
}

void Monkey::clickPoint(Qt::MouseButton button) {
    const QPoint point = anyPoint();
    const QString name = button == Qt::RightButton  ? u"right click"_s
                         : button == Qt::BackButton ? u"back button"_s
                                                    : u"click"_s;
    send(name + u' ' + pointText(point));
    QTest::mouseMove(&app_.window(), point);
    QTest::mouseClick(&app_.window(), button, Qt::NoModifier, point);
    pace();
}

void Monkey::doubleClick() {
    const QList<QQuickItem*> items = controls();
    // Half of the time it aims at a control, otherwise anywhere, where it may well hit nothing.
    const QPoint point = items.isEmpty() || chance(0.5) ? anyPoint() : pointIn(*anyOf(items));
    send(u"double click "_s + pointText(point));
    QTest::mouseMove(&app_.window(), point);
    QTest::mouseDClick(&app_.window(), Qt::LeftButton, Qt::NoModifier, point);
    pace();
}

void Monkey::drag() {
    QQuickWindow& window = app_.window();
    const int width = window.width();
    const int height = window.height();
    QPoint from;
    QPoint by;
    QString kind;
    // Two of the five cases are scrolls, which gives them a double share.
    switch (between(0, 4)) {
    case 0:  // Pull to refresh.
        kind = u"pull down"_s;
        from = {between(width / 5, width * 4 / 5), between(height / 6, height / 3)};
        by = {between(-20, 20), between(250, 500)};
        break;
    case 1:  // A swipe to the side, as between tabs, chapters or pictures.
        // The length goes up to half the width but at least to 200: in a window 360 wide, half
        // would be 180, hardly more than the minimum of 150.
        kind = u"swipe"_s;
        from = {between(width / 4, width * 3 / 4), between(height / 4, height * 3 / 4)};
        by = {(chance(0.5) ? 1 : -1) * between(150, std::max(200, width / 2)), between(-30, 30)};
        break;
    case 2:
    case 3:  // A scroll, either way.
        // A negative distance moves the pointer up, which takes the content further down; that is
        // the likelier way, at 0.6.
        kind = u"scroll drag"_s;
        from = {between(width / 5, width * 4 / 5), between(height / 3, height * 2 / 3)};
        by = {between(-20, 20), (chance(0.6) ? -1 : 1) * between(150, height / 2)};
        break;
    default:
        kind = u"drag"_s;
        from = anyPoint();
        by = anyPoint() - from;
        break;
    }
    // Within the window, where a person's pointer stays.
    const QPoint to(std::clamp(from.x() + by.x(), 0, width - 1), std::clamp(from.y() + by.y(), 0, height - 1));
    by = to - from;
    const bool flick = chance(0.4);
    const int steps = between(4, 20);
    send(u"%1 from %2 by %3%4"_s.arg(kind, pointText(from), pointText(by), flick ? u", flicked"_s : QString()));
    QTest::mouseMove(&window, from);
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= steps; ++step) {
        // Moves the time stamped on the events without really waiting. Speed is worked out from
        // these stamps: ten moves take 160 ms, or 80 ms for a flick, which is therefore twice as
        // fast.
        QTest::lastMouseTimestamp += flick ? 8 : 16;
        // Worked out from the start each time, so rounding does not add up, and the last step
        // lands exactly on the end point.
        QTest::mouseMove(&window, from + by * step / steps);
    }
    // The pause before the release keeps the drag from ending as a throw.
    if (!flick) QTest::lastMouseTimestamp += kDragRest;
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, from + by);
    pace();
}

void Monkey::wheel() {
    QQuickWindow& window = app_.window();
    const QList<QQuickItem*> items = controls();
    const QPoint point = items.isEmpty() || chance(0.5) ? anyPoint() : pointIn(*anyOf(items));
    // Positive means a turn towards the user, which scrolls down. The count starts at 1, so the
    // sign is always defined.
    const int notches = (chance(0.6) ? 1 : -1) * between(1, 6);
    const bool sideways = chance(0.1);
    const Qt::KeyboardModifiers modifiers = chance(0.08) ? Qt::ControlModifier : Qt::NoModifier;
    send(u"wheel %1 %2 at %3%4"_s.arg(notches).arg(sideways ? u"sideways"_s : u"notches"_s, pointText(point),
                                                   modifiers ? u" with Ctrl"_s : QString()));
    QTest::mouseMove(&window, point);
    // Qt counts a turn towards the user as negative, hence the opposite sign; one notch is 120
    // units.
    const int delta = notches > 0 ? -QWheelEvent::DefaultDeltasPerStep : QWheelEvent::DefaultDeltasPerStep;
    const QPoint notch = sideways ? QPoint(delta, 0) : QPoint(0, delta);
    // One event per notch, as a real wheel sends them, rather than a single event with a large
    // delta.
    for (int i = 0; i < std::abs(notches); ++i) {
        QWheelEvent event(point, window.mapToGlobal(point), {}, notch, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(&window, &event);
    }
    pace();
}

void Monkey::pressKey() {
    // One place more than there are keys. The index past the last key stands for a letter, which
    // the test below relies on.
    std::array<int, kKeys.size() + 1> weights{};
    std::ranges::transform(kKeys, weights.begin(), &Key::weight);
    weights.back() = 4;  // A letter, which may be a shortcut.
    const size_t picked = std::discrete_distribution<size_t>(weights.begin(), weights.end())(random_);
    if (picked == kKeys.size()) {
        const char letter = char('a' + between(0, 25));
        send(u"key "_s + QLatin1Char(letter));
        QTest::keyClick(&app_.window(), letter);
    } else {
        const Key& key = kKeys[picked];
        send(u"key "_s + QString::fromLatin1(key.name));
        QTest::keyClick(&app_.window(), key.key, key.modifiers);
    }
    pace();
}

void Monkey::escape() {
    // Counted before the key is sent. If the page goes away, look() sets the count back to 0 at
    // the next step.
    ++escapesHere_;
    send(u"key Esc"_s);
    QTest::keyClick(&app_.window(), Qt::Key_Escape);
    pace();
}

void Monkey::typeText() {
    // Besides plain words these are things that a field may try to parse: rule expressions, a
    // script with a syntax error, numbers below zero or too large for 32 bits, and paths.
    const QList<QString> words = {
        u"青石"_s,
        u"剑客"_s,
        u"北海的旧事"_s,
        u"长风渡"_s,
        u"第1章"_s,
        u"小说"_s,
        u"漫画"_s,
        u"视频"_s,
        u"$.data[*].name"_s,
        u"@css:div.book a@text"_s,
        u"//div[@class='x']/text()"_s,
        u"{{page}}"_s,
        u"0"_s,
        u"-1"_s,
        u"3"_s,
        u"99999999999"_s,
        u"~"_s,
        u"/"_s,
        u".."_s,
        u"~/Documents"_s,
        u"<js>1+</js>"_s,
    };
    QString text;
    // The two addresses lead to the flaky site on the loopback, which can be reached although
    // other networks are cut off. The default joins words without spaces, which gives mixtures
    // such as half a rule after a number.
    switch (between(0, 5)) {
    case 0: text = anyOf(words); break;
    case 1: text = site_.url(sample::kRuleFilePath); break;
    case 2: text = site_.url(u"/novel/"_s); break;
    case 3:
        for (int i = between(1, 12); i > 0; --i) text += QLatin1Char(char('a' + between(0, 25)));
        break;
    case 4: text = QString::number(between(0, 200)); break;
    default:
        for (int i = between(1, 6); i > 0; --i) text += anyOf(words);
        break;
    }
    const bool enter = chance(0.4);
    send(u"type \"%1\"%2"_s.arg(text, enter ? u" and Enter"_s : QString()));
    QQuickWindow& window = app_.window();
    // Goes by code points, so that a character outside the basic plane is not split into two
    // surrogates.
    for (const char32_t code : text.toUcs4()) {
        // Printable ASCII goes as real key presses, which shortcuts can see. In "第1章" the digit is
        // a key press and the other two are committed as text. The focus is looked up anew for
        // each such character, as the one before may have moved it, and without a focus the
        // character is dropped.
        if (code >= U' ' && code <= U'~') {
            QTest::keyClick(&window, char(code));
        } else if (QObject* const focus = window.focusObject()) {
            // As an input method would.
            QInputMethodEvent event;
            event.setCommitString(QString::fromUcs4(&code, 1));
            QCoreApplication::sendEvent(focus, &event);
        }
    }
    if (enter) QTest::keyClick(&window, Qt::Key_Return);
    pace();
}

void Monkey::resize() {
    const QSize screen = app_.window().screen()->size();
    // The second choice below overrides the first: the full screen comes in 20% of cases, the
    // smallest size in 0.25 * 0.8 = 20%, and this random size in the other 60%.
    QSize size(between(kSmallest.width(), screen.width()), between(kSmallest.height(), screen.height()));
    if (chance(0.25)) size = kSmallest;
    if (chance(0.2)) size = screen;
    send(u"resize to %1×%2"_s.arg(size.width()).arg(size.height()));
    app_.window().resize(size);
    pace();
}

/// A user who deleted every site imports them again; the soak puts back what is gone.
void Monkey::putBackRules() {
    QList<SiteRule> missing = site_.rules();
    const QList<SiteRule> stored = SiteRuleManage::all();
    // Compared by siteId alone, so a rule that was edited in the program but kept its id is not
    // overwritten.
    missing.removeIf([&](const SiteRule& rule) {
        return std::ranges::any_of(stored, [&](const SiteRule& kept) { return kept.siteId == rule.siteId; });
    });
    if (missing.isEmpty()) return;
    report::note(u"%1 sites were deleted, and are put back"_s.arg(missing.size()));
    // Waited for, so the rules are back before the step goes on to its input.
    await(SiteRuleManage::updateAll(missing));
}

QStringList Monkey::coverage() const {
    QStringList lines;
    QList<std::pair<int, QString>> places;
    for (auto visit = visits_.begin(); visit != visits_.end(); ++visit) places.append({visit.value(), visit.key()});
    // The count is first in the pair, so the most visited places lead, and equal counts are sorted
    // by name in reverse.
    std::ranges::sort(places, std::greater());
    for (const auto& [count, name] : places) lines.append(u"  %1 × %2"_s.arg(count, 4).arg(name));
    QStringList never = kWanted;
    // Compares with the names from place(). A view that is renamed has to be renamed in kWanted
    // too, or it is listed as never reached.
    never.removeIf([&](const QString& wanted) { return visits_.contains(wanted); });
    lines.append(never.isEmpty() ? u"reached every place that matters"_s : u"never reached: "_s + never.join(u", "_s));
    return lines;
}

}  // namespace qoru::monkey
