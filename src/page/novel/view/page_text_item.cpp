#include "page/novel/view/page_text_item.h"

#include <QPointer>
#include <QQuickWindow>

#include "page/novel/layout/text_thread.h"
#include "page/novel/view/image_node.h"

namespace qoru {
namespace {

/// In device pixels. At a fractional scale a page can come to lie exactly between two pixels, where rounding
/// would go now this way and now that.
constexpr double kTieBreak = 0.1;

/// Giving a page's megabytes back to the system takes long enough to be felt in a frame.
void discard(PaintedPage painted) {
    startIn(textThread(), [painted = std::move(painted)] {});
}

}  // namespace

PaintedPage PageTextItem::Order::paint(const std::stop_token& cancel) const {
    return page.spans ? paintPage(*page.spans, page.index, color, ratio, cancel) : PaintedPage();
}

PageTextItem::PageTextItem(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    connect(this, &PageTextItem::changed, this, &QQuickItem::polish);
}

PageTextItem::~PageTextItem() {
    discard(std::move(painted_));
}

void PageTextItem::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    if (change == ItemVisibleHasChanged || change == ItemDevicePixelRatioHasChanged) polish();
}

void PageTextItem::updatePolish() {
    const Order order{page_, color_, window()->effectiveDevicePixelRatio()};
    if (std::exchange(order_, order) != order) {
        aheadPaint_.cancel();
        awaited_ = true;
        if (!isVisible()) detach(paintAhead(order));
    }
    if (awaited_ && isVisible()) take(order.paint());
}

QCoro::Task<> PageTextItem::paintAhead(Order order) {
    const QPointer alive(this);
    const auto paint = [order, cancel = aheadPaint_.token()] { return order.paint(cancel); };
    PaintedPage painted = co_await runOnTextThread(paint);
    if (alive && awaited_ && order == order_) take(std::move(painted));
}

void PageTextItem::take(PaintedPage painted) {
    discard(std::exchange(painted_, std::move(painted)));
    awaited_ = false;
    update();
}

QSGNode* PageTextItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* /*data*/) {
    const QPointF nudge = QPointF(kTieBreak, kTieBreak) / order_.ratio;
    return updateImageNode(oldNode, *window(), painted_.image, painted_.place.translated(nudge), QSGTexture::Nearest);
}

}  // namespace qoru
