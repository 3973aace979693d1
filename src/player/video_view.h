/*
 * Declares the QML item that paints a player's frames; it follows the player's signal and reports
 * its own size to it, but does not own it.
 */
#pragma once

#include <QPointer>
#include <QQuickItem>

#include "player/media_player.h"

namespace qoru {

/// Shows a player's video, as large as fits and centred.
class VideoView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qoru::MediaPlayer* player READ player WRITE setPlayer REQUIRED FINAL)

public:
    // Without this flag Qt Quick never calls updatePaintNode.
    explicit VideoView(QQuickItem* parent = nullptr) : QQuickItem(parent) { setFlag(ItemHasContents); }

    MediaPlayer* player() const { return player_; }
    void setPlayer(MediaPlayer* player);

protected:
    void geometryChange(const QRectF& geometry, const QRectF& before) override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

private:
    void limitFrames();

    // Turns null when the player is destroyed, so it is tested before use.
    QPointer<MediaPlayer> player_;
};

}  // namespace qoru
