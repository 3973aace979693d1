#pragma once

#include <QQuickItem>

#include "page/novel/layout/page_painter.h"
#include "page/novel/model/page_ref.h"
#include "utils/async.h"
#include "utils/cancellation.h"

namespace qoru {

/// Draws the lines of one page, from its own top left corner. They are painted once, for the screen's
/// pixels: ahead of need and off the UI thread while the item is hidden, and at once when it is visible.
class PageTextItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qoru::PageRef page MEMBER page_ NOTIFY changed REQUIRED)
    Q_PROPERTY(QColor color MEMBER color_ NOTIFY changed)

public:
    explicit PageTextItem(QQuickItem* parent = nullptr);
    ~PageTextItem() override;

signals:
    void changed();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    struct Order {
        PageRef page;
        QColor color;
        double ratio = 1;

        PaintedPage paint(const std::stop_token& cancel = {}) const;
        bool operator==(const Order&) const = default;
    };

    QCoro::Task<> paintAhead(Order order);
    void take(PaintedPage painted);

    PageRef page_;
    QColor color_;
    Order order_;
    bool awaited_ = false;  ///< `painted_` is not yet that of `order_`.
    Canceller aheadPaint_;  ///< Stops a paint ahead of need once its order is stale.
    PaintedPage painted_;
};

}  // namespace qoru
