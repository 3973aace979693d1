#pragma once

#include <QImage>
#include <QRectF>
#include <QSGNode>

#include "net_image/picture_decoder.h"

class QQuickWindow;
class QSGImageNode;

namespace qoru {

/// Draws a picture fitted into a box, with rounded corners, on any scene graph backend.
class PictureNode : public QSGNode {
public:
    /// Uploads a texture only when what it holds has to change.
    void show(QQuickWindow& window, const QImage& image, QSize naturalSize, const PictureBox& box, qreal radius);

private:
    /// What the texture was made of. The rest is unset for a texture that is the image as it stands.
    struct Recipe {
        qint64 imageKey = 0;
        QRect part;
        QSize size;
        qreal radius = 0;

        bool operator==(const Recipe&) const = default;
    };

    QSGImageNode* node_ = nullptr;
    Recipe recipe_;
};

}  // namespace qoru
