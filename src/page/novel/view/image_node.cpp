/*
 * Keeps one texture node up to date with an image, so that an unchanged image is not uploaded
 * again on every repaint.
 */
#include "page/novel/view/image_node.h"

#include <QQuickWindow>
#include <QSGSimpleTextureNode>

namespace qoru {
namespace {

struct ImageNode : QSGSimpleTextureNode {
    qint64 imageKey = 0;
};

}  // namespace

QSGNode* updateImageNode(QSGNode* oldNode, QQuickWindow& window, const QImage& image, const QRectF& place,
                         QSGTexture::Filtering filtering) {
    if (image.isNull()) {
        delete oldNode;
        return nullptr;
    }
    auto* const node = oldNode ? static_cast<ImageNode*>(oldNode) : new ImageNode;
    if (std::exchange(node->imageKey, image.cacheKey()) != image.cacheKey()) {
        // The node then deletes the former texture when it gets a new one, and the last one with
        // itself.
        node->setOwnsTexture(true);
        node->setTexture(window.createTextureFromImage(image));
    }
    node->setFiltering(filtering);
    node->setRect(place);
    return node;
}

}  // namespace qoru
