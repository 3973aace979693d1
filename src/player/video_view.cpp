/*
 * Draws the player's current frame as one textured scene graph node. A new frame or a new size
 * schedules a repaint, and updatePaintNode then pulls the frame from the player; the view keeps no
 * copy. The item's size also goes back to the player as the limit for decoded frames.
 */
#include "player/video_view.h"

#include <QQuickWindow>
#include <QSGImageNode>

namespace qoru {

void VideoView::setPlayer(MediaPlayer* player) {
    if (player_) player_->disconnect(this);
    player_ = player;
    if (player_) connect(player_, &MediaPlayer::frameChanged, this, &QQuickItem::update);
    limitFrames();
    update();
}

void VideoView::geometryChange(const QRectF& geometry, const QRectF& before) {
    QQuickItem::geometryChange(geometry, before);
    limitFrames();
    update();
}

void VideoView::limitFrames() {
    // In device pixels: 640x360 at a ratio of 2 asks for 1280x720. Outside a window the ratio
    // counts as 1.
    if (player_) player_->setFrameLimit((size() * (window() ? window()->effectiveDevicePixelRatio() : 1)).toSize());
}

QSGNode* VideoView::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    if (!player_ || player_->frame().isNull()) {
        delete old;
        return nullptr;
    }
    auto* const node = old ? static_cast<QSGImageNode*>(old) : window()->createImageNode();
    node->setTexture(window()->createTextureFromImage(player_->frame()));
    // The node frees its texture when the next frame replaces it; without this each repaint would
    // leak one.
    node->setOwnsTexture(true);
    node->setFiltering(QSGTexture::Linear);

    // A 1920x1080 frame in an 800x800 item becomes 800x450, with 175 free above and below.
    QRectF shown({}, QSizeF(player_->frame().size()).scaled(size(), Qt::KeepAspectRatio));
    shown.moveCenter(boundingRect().center());
    node->setRect(shown);
    return node;
}

}  // namespace qoru
