#pragma once

#include <QPointer>
#include <QQuickItem>

#include "widget/page_curl/book_controller.h"

namespace qoru {

/// Lies over a page and makes it look curled: it draws the page beneath where the corner has left it, the
/// back of the sheet, and the shadows. Neither page is drawn again while the corner moves.
class PageCurl : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qoru::BookController* controller READ controller WRITE setController NOTIFY changed REQUIRED)
    /// Provides the texture of the page beneath, as a ShaderEffectSource does.
    Q_PROPERTY(QQuickItem* beneath MEMBER beneath_ NOTIFY changed REQUIRED)
    Q_PROPERTY(QColor backColor MEMBER backColor_ NOTIFY changed)

public:
    explicit PageCurl(QQuickItem* parent = nullptr);

    BookController* controller() const { return controller_; }
    void setController(BookController* controller);

signals:
    void changed();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    QPointer<BookController> controller_;
    QQuickItem* beneath_ = nullptr;
    QColor backColor_;
};

}  // namespace qoru
