#pragma once

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

#include "support/testing.h"

namespace qoru {

/// Works a window as its user would, with real mouse and key events.
///
/// A control is named by the text it shows, its placeholder, its tooltip or its objectName, and is looked
/// for in what the user can reach: an open menu, else the top page or dialog. Every call waits until its
/// control is there and has stopped moving, scrolls it into sight, and throws if it never comes.
class WindowDriver {
public:
    /// A name, and which of several with that name: from 0, from the top left.
    struct Target {
        Target(const char* name, int nth = 0) : name(name), nth(nth) {}
        Target(QString name, int nth = 0) : name(std::move(name)), nth(nth) {}

        QString name;
        int nth;
    };

    explicit WindowDriver(QQuickWindow& window);

    QQuickWindow& window() const { return window_; }

    /// These wait for a text anywhere in sight, toasts included; false if it never comes or goes.
    [[nodiscard]] bool sees(const QString& text) const;
    [[nodiscard]] bool seesPart(const QString& part) const;
    [[nodiscard]] bool seesNo(const QString& text) const;

    /// The texts in sight now, from the top left.
    QStringList texts() const;

    /// What can be seen of what the user can reach now, from the top left: see `find`.
    QList<QQuickItem*> inReach() const;

    QQuickItem& find(const Target& target) const;
    QPoint centreOf(const Target& target) const;
    /// Where it is in the window, as it stands.
    QRectF boundsOf(const Target& target) const;

    /// Where the toast stands once it has faded in; it throws if none comes.
    QRectF toastBox() const;

    void click(const Target& target) { clickAt(centreOf(target)); }
    void rightClick(const Target& target) { clickAt(centreOf(target), Qt::RightButton); }
    void hover(const Target& target);
    void clickAt(QPoint point, Qt::MouseButton button = Qt::LeftButton);

    /// `whileHeld` runs at the far end, before the button is released.
    void drag(const Target& target, QPoint by, const std::function<void()>& whileHeld = {});
    void dragFrom(QPoint from, QPoint by, const std::function<void()>& whileHeld = {});

    /// Positive notches scroll down. Without a point, in the middle of the window.
    void wheel(int notches, std::optional<QPoint> at = std::nullopt, Qt::KeyboardModifiers modifiers = {});

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    /// Into whatever has the keyboard: ASCII by keys, the rest as an input method would.
    void type(const QString& text);

    /// Clicks a field and replaces its text.
    void fill(const Target& field, const QString& text);

    void resize(int width, int height);
    void setDark(bool dark);

    /// Waits until pages, dialogs and lists have stopped moving.
    void settle() const;
    /// The same, false if they are still moving after `patience`.
    [[nodiscard]] bool settles(std::chrono::milliseconds patience) const;

    /// Also saved as <name>.png in the folder that QORU_SCREENSHOTS names, if it is set.
    QImage screenshot(const QString& name = {}) const;

    /// The same at 360 × 640 and wide, in light and dark. Leaves the window wide and light.
    void screenshots(const QString& name);

private:
    QQuickItem* reachable() const;
    void nextFrame() const;

    QQuickWindow& window_;
};

}  // namespace qoru
