#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>

#include <optional>

namespace qoru {

/// Where the toast overlay puts a message, so that it covers neither the open dialog nor what the user must
/// still see: the text the message repeats, such as a list's own "加载失败", or the field it asks for.
///
/// Such an item says so where it is declared, `ToastPlacement.keepClear: true`, for as long as it is visible.
/// The overlay makes one placement and binds the message's box to `place()`.
class ToastPlacement : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(ToastPlacement)
    /// On an item: a message never covers it while it is visible.
    Q_PROPERTY(bool keepClear READ keepsClear WRITE setKeepClear NOTIFY keepClearChanged FINAL)
    /// Grows whenever an item that is kept clear comes, goes or moves: a binding that reads it follows them.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged FINAL)

public:
    explicit ToastPlacement(QObject* parent = nullptr);
    ~ToastPlacement() override;

    static ToastPlacement* qmlAttachedProperties(QObject* object);

    bool keepsClear() const { return keepClear_; }
    void setKeepClear(bool keep);
    int revision() const;

    /// The top left corner of a box of `size` in `overlay`: beside `panel`, the dialog or sheet in view if
    /// any, and clear of each visible item that is kept clear in the overlay's window.
    Q_INVOKABLE QPointF place(QQuickItem* overlay, QSizeF size, QQuickItem* panel) const;

    /// The same, in one frame of coordinates: the free room in `area` that the box fits best, with `gap`
    /// around it, and its centre there. The box leaves `panel` in sight where it fits beside it, else it
    /// stands at the area's top; and it covers none of `kept` wherever there is room for it.
    static QPointF place(QSizeF size, QRectF area, std::optional<QRectF> panel, const QList<QRectF>& kept, qreal gap);

signals:
    void keepClearChanged();
    void revisionChanged();

private:
    QPointer<QQuickItem> item_;  ///< The one this is attached to; none for the overlay's own.
    bool keepClear_ = false;
};

}  // namespace qoru
