#pragma once

#include "page/common/playback/chapter_playback.h"
#include "page/common/reader_actions.h"
#include "page/common/script_decryptor.h"
#include "widget/route_arguments.h"

namespace qoru {

/// The page of the audio item "searchItem", which it hands to the audio service. What is playing when
/// the page closes goes on under the mini player; what is not is stopped. With "fromMiniPlayer" it shows the
/// playback as it is, paused or failed.
class AudioPageController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(qoru::ChapterPlayback* playback READ playback CONSTANT)
    Q_PROPERTY(qoru::ReaderActions* reader READ reader CONSTANT)
    Q_PROPERTY(QString cover READ cover CONSTANT)
    Q_PROPERTY(qoru::PictureDecryptor* decrypt READ decrypt CONSTANT)
    Q_PROPERTY(QString origin READ origin NOTIFY originChanged)
    Q_PROPERTY(QString repeatText READ repeatText NOTIFY repeatModeChanged)
    Q_PROPERTY(QString repeatIcon READ repeatIcon NOTIFY repeatModeChanged)
    Q_PROPERTY(QString skipText READ skipText NOTIFY skipChanged)
    /// In seconds.
    Q_PROPERTY(int skipStart READ skipStart NOTIFY skipChanged)
    Q_PROPERTY(int skipEnd READ skipEnd NOTIFY skipChanged)

public:
    AudioPageController(Navigator& navigator, const RouteArguments& arguments);

    ChapterPlayback* playback() const { return playback_.get(); }
    ReaderActions* reader() { return &reader_; }
    /// The item's cover, with a relative address resolved against the rule's host.
    QString cover() const;
    PictureDecryptor* decrypt() { return &decryptor_; }

    /// The names of the site, the item and the chapter.
    QString origin() const;

    QString repeatText() const;
    QString repeatIcon() const;
    Q_INVOKABLE void cycleRepeatMode();

    QString skipText() const;
    int skipStart() const;
    int skipEnd() const;
    Q_INVOKABLE void editSkip();
    Q_INVOKABLE void setSkip(int start, int end);

    void onInit() override;
    QCoro::Task<> onClose() override;

signals:
    void originChanged();
    void repeatModeChanged();
    void skipChanged();

private:
    ScriptDecryptor decryptor_;
    const QString host_;
    std::shared_ptr<ChapterPlayback> playback_;
    ReaderActions reader_;
};

}  // namespace qoru
