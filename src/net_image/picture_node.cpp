/*
 * Fits a picture into its box with a single image node, cropping by rectangles instead of a clip
 * node. The texture is either the whole image, of which the node shows a part, or a cut-out made
 * for the exact pixels when corners are round or the shrinking is strong. The recipe of the last
 * texture decides whether a new one is uploaded.
 */
#include "net_image/picture_node.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QTransform>

namespace qoru {
namespace {

/// Linear filtering skips pixels, and shimmers, when it has to shrink by more than this.
constexpr qreal kMaxFilteredShrinking = 2;

QImage cutOut(const QImage& image, QRect part, QSize size, qreal radius) {
    QImage result = image.copy(part).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (radius <= 0) return result;

    result.convertTo(QImage::Format_ARGB32_Premultiplied);
    QPainterPath corners;
    corners.addRect(result.rect());
    // Under the default odd-even rule the rectangle and the rounded one inside it cancel out,
    // leaving just the four corners to fill. DestinationOut then erases them, which needs the
    // alpha channel of the format above.
    corners.addRoundedRect(result.rect(), radius, radius);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    painter.fillPath(corners, Qt::black);
    painter.end();
    return result;
}

}  // namespace

void PictureNode::show(QQuickWindow& window, const QImage& image, QSize naturalSize, const PictureBox& box,
                       qreal radius) {
    const QRectF bounds({}, box.size);
    QRectF drawn({}, box.drawnSize(naturalSize));
    drawn.moveCenter(bounds.center());
    const QRectF target = drawn & bounds;
    // Maps the visible target back to image pixels. A 400 × 200 image drawn at 200 × 100 in a 100
    // × 100 box starts at x = -50, so the part is 200 × 200 from x = 100.
    const QRectF part = QTransform::fromScale(image.width() / drawn.width(), image.height() / drawn.height())
                            .mapRect(target.translated(-drawn.topLeft()));

    const qreal ratio = window.effectiveDevicePixelRatio();
    const QSize pixels = (target.size() * ratio).toSize().expandedTo({1, 1});
    // Onto 200 pixels, a part 400 wide is left to the filter, while one of 500 is scaled smoothly
    // beforehand.
    const bool asItStands = radius <= 0 && part.width() <= pixels.width() * kMaxFilteredShrinking;
    // Holds the key alone, so moving or resizing an image used as it stands changes only the
    // rectangles below.
    Recipe recipe{image.cacheKey()};
    if (!asItStands) recipe = {image.cacheKey(), part.toAlignedRect() & image.rect(), pixels, radius * ratio};

    const bool isNew = !node_;
    if (isNew) {
        node_ = window.createImageNode();
        // Makes the node delete the old texture when it is given another.
        node_->setOwnsTexture(true);
        node_->setFiltering(QSGTexture::Linear);
    }
    if (std::exchange(recipe_, recipe) != recipe) {
        const QImage content = asItStands ? image : cutOut(image, recipe.part, pixels, recipe.radius);
        node_->setTexture(window.createTextureFromImage(content));
    }
    node_->setSourceRect(asItStands ? part : QRectF({}, pixels));
    node_->setRect(target);
    if (isNew) appendChildNode(node_);
}

}  // namespace qoru
