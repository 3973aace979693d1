#pragma once

#include <QPointF>

#include "page/common/playback/chapter_playback.h"
#include "page/common/script_decryptor.h"
#include "widget/page_controller.h"

namespace qoru {

/// The mini player of one audio playback. It closes when that stops.
class AudioViewController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(qoru::ChapterPlayback* playback READ playback CONSTANT)
    Q_PROPERTY(QString cover READ cover CONSTANT)
    Q_PROPERTY(qoru::PictureDecryptor* decrypt READ decrypt CONSTANT)
    /// Where it stands on every page: from 0 to 1 across the room it has.
    Q_PROPERTY(QPointF place READ place NOTIFY placeChanged)

public:
    AudioViewController(Navigator& navigator, std::shared_ptr<ChapterPlayback> playback);

    ChapterPlayback* playback() const { return playback_.get(); }
    QString cover() const { return playback_->item()->cover.value_or(QString()); }
    PictureDecryptor* decrypt() { return &decryptor_; }
    QPointF place() const { return place_; }

    Q_INVOKABLE void moveTo(qreal x, qreal y);
    Q_INVOKABLE void openPage() { openAudioPage(); }
    Q_INVOKABLE void stop();

signals:
    void placeChanged();

private:
    QCoro::Task<> openAudioPage();

    std::shared_ptr<ChapterPlayback> playback_;
    ScriptDecryptor decryptor_;
    QPointF place_{1, 1};
};

}  // namespace qoru
