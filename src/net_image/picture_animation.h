#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QTimer>

#include <memory>

#include "net_image/picture_decoder.h"

namespace qoru {

/// Plays an animated picture. Frames are decoded on the thread pool as they are due, and none is kept.
class PictureAnimation : public QObject {
    Q_OBJECT

public:
    explicit PictureAnimation(DecodedPicture picture);

    /// A larger or newer version, which takes over when the running cycle ends.
    void setPicture(DecodedPicture picture) { picture_ = std::move(picture); }

    /// While it does not run, nothing is decoded and no timer is set.
    void setRunning(bool running);

signals:
    void frameDue(const QImage& frame);

private:
    QCoro::Task<> advance();

    DecodedPicture picture_;
    std::shared_ptr<FrameReader> cycle_;
    QTimer timer_;
    int cyclesShown_ = 0;
    bool running_ = false;
    bool decoding_ = false;
    bool finished_ = false;
};

}  // namespace qoru
