#pragma once

#include <QImage>
#include <QSGTexture>

class QQuickWindow;
class QSGNode;

namespace qoru {

/// The `updatePaintNode` of an item that shows one image. It makes a texture only for a new image, and
/// gives no node for a null one.
QSGNode* updateImageNode(QSGNode* oldNode, QQuickWindow& window, const QImage& image, const QRectF& place,
                         QSGTexture::Filtering filtering);

}  // namespace qoru
