#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QVariantAnimation>

namespace qoru {

/// The root of every page's, dialog's and sheet's view; AppPage, AppDialog and AppSheet are made of it.
///
/// It keeps the mouse from what lies beneath, goes back on Esc and the mouse's back button, and hands
/// the keys that nobody took to the list in sight.
class RouteView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    /// Runs from 0 to 1 as the view comes, and back as it goes.
    Q_PROPERTY(qreal presence READ presence NOTIFY presenceChanged FINAL)
    Q_PROPERTY(bool canGoBack MEMBER canGoBack_ NOTIFY canGoBackChanged FINAL)
    /// Whether the navigator's mini player floats over this page. It is set once, where the page is declared.
    Q_PROPERTY(bool showsMiniPlayer MEMBER showsMiniPlayer_ FINAL)
    /// How high the controls that stay at the page's bottom reach, such as a bar of buttons. The mini player
    /// starts above them, and is kept above them.
    Q_PROPERTY(qreal miniPlayerClearance MEMBER miniPlayerClearance_ NOTIFY miniPlayerClearanceChanged FINAL)
    /// What a toast must leave in sight: a dialog's or a sheet's panel, set where it is declared. None on a page.
    Q_PROPERTY(QQuickItem* keepClear READ keepClear WRITE setKeepClear NOTIFY keepClearChanged FINAL)

public:
    explicit RouteView(QQuickItem* parent = nullptr);

    qreal presence() const { return presence_; }
    bool showsMiniPlayer() const { return showsMiniPlayer_; }
    bool isMoving() const { return transition_.state() == QAbstractAnimation::Running; }
    QQuickItem* keepClear() const { return keepClear_; }
    void setKeepClear(QQuickItem* item);

    /// Comes in over the views that are there.
    void enter();
    /// Ends the coming in at once, if it has not ended.
    void arrive();
    void leave();

    Q_INVOKABLE void back() { emit backRequested(); }

signals:
    void presenceChanged();
    void canGoBackChanged();
    void miniPlayerClearanceChanged();
    void backRequested();
    void settled();
    void keepClearChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void moveTo(qreal presence, int milliseconds);

    QVariantAnimation transition_;
    qreal presence_ = 1;
    bool canGoBack_ = false;
    bool showsMiniPlayer_ = false;
    qreal miniPlayerClearance_ = 0;
    QPointer<QQuickItem> keepClear_;
};

}  // namespace qoru
