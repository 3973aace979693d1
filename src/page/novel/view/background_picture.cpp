/*
 * Hands the picture and its fitted place to the shared image node, and asks for a repaint when
 * either property changes.
 */
#include "page/novel/view/background_picture.h"

#include "page/novel/view/background.h"
#include "page/novel/view/image_node.h"

namespace qoru {

BackgroundPicture::BackgroundPicture(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    setClip(true);
    connect(this, &BackgroundPicture::changed, this, &QQuickItem::update);
}

QSGNode* BackgroundPicture::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* /*data*/) {
    // A null picture has no size to divide by, so it is not fitted.
    const QRectF place = picture_.isNull() ? QRectF() : fitBackground(picture_.deviceIndependentSize(), size(), fit_);
    return updateImageNode(oldNode, *window(), picture_, place, QSGTexture::Linear);
}

}  // namespace qoru
