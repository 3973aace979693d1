#pragma once

#include <QQuickItem>
#include <QTimer>

#include <deque>

namespace qoru {

/// Tells taps from drags, and counts the wheel's notches.
class ReaderGestures : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    /// Off, the wheel is left to the list around this item.
    Q_PROPERTY(bool takesWheel MEMBER takesWheel_)
    /// On, the second click of a double click is `doubleTapped` in place of a tap.
    Q_PROPERTY(bool takesDoubleTap MEMBER takesDoubleTap_)

public:
    explicit ReaderGestures(QQuickItem* parent = nullptr);

signals:
    void tapped(QPointF scenePosition);
    void doubleTapped(QPointF scenePosition);
    /// A right click, or a press that is held. Unless the item is disabled in answer, that press goes on.
    void longPressed();

    void dragStarted(QPointF position);
    void dragMoved(QPointF position);
    /// In pixels a second; 0 when the pointer had come to rest, or the drag was taken away.
    void dragEnded(QPointF velocity);

    void wheelTurned(bool forward);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Sample {
        QPointF position;
        quint64 time;
    };

    void record(const QMouseEvent& event);

    bool takesWheel_ = true;
    bool takesDoubleTap_ = false;
    bool doubleTapping_ = false;  ///< Until the double click's second release.
    bool dragging_ = false;
    QTimer held_;
    QPointF pressed_;
    std::deque<Sample> recent_;
    int wheelAngle_ = 0;
};

}  // namespace qoru
