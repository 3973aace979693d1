#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QVariantAnimation>

namespace qoru {

/// Takes the keyboard away from the text field in `item`'s window that has it, if one does.
void stopTyping(const QQuickItem& item);

/// Gives the Flickable that declares it the manners of a desktop list: even, smooth wheel steps, the
/// arrow and page keys, and the control that Tab reaches scrolled into sight.
class Scroller : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    /// A horizontal one takes the wheel, but no keys.
    Q_PROPERTY(bool horizontal MEMBER horizontal_ FINAL)
    Q_PROPERTY(bool takesKeys MEMBER takesKeys_ FINAL)

public:
    explicit Scroller(QObject* parent = nullptr);

    /// That of the foremost vertical list in sight inside `item`, or null.
    static Scroller* within(const QQuickItem& item);

    /// False when the key is not one of its own.
    bool handleKey(const QKeyEvent& event);

    /// Scrolls just far enough to show a descendant of the list.
    Q_INVOKABLE void reveal(QQuickItem* item);

    /// Scrolls smoothly, and no further than the end.
    Q_INVOKABLE void glideBy(qreal distance);

    bool isMoving() const { return glide_.state() == QAbstractAnimation::Running; }

signals:
    /// The wheel or a key has reached the end, or pushes against it.
    void endReached();
    /// The same at the start.
    void startReached();
    /// F5.
    void refreshRequested();

protected:
    void classBegin() override {}
    void componentComplete() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void yieldToDrag();

private:
    struct Range {
        qreal first;
        qreal last;
    };

    qreal number(const char* ifHorizontal, const char* ifVertical) const;
    qreal position() const { return number("contentX", "contentY"); }
    qreal extent() const { return number("width", "height"); }
    Range range() const;

    bool handleWheel(const QWheelEvent& event);
    void moveBy(qreal distance);
    void jump(bool toEnd);
    void revealFocus(QObject* focused);

    QQuickItem* list_ = nullptr;
    bool horizontal_ = false;
    bool takesKeys_ = true;
    QVariantAnimation glide_;
    qreal glided_ = 0;
};

}  // namespace qoru
