#pragma once

#include <QImage>
#include <QQuickItem>

namespace qoru {

/// Draws the reader's background picture under a fit code, cut off at the item's bounds.
class BackgroundPicture : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QImage picture MEMBER picture_ NOTIFY changed)
    Q_PROPERTY(int fit MEMBER fit_ NOTIFY changed)

public:
    explicit BackgroundPicture(QQuickItem* parent = nullptr);

signals:
    void changed();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    QImage picture_;
    int fit_ = 0;
};

}  // namespace qoru
