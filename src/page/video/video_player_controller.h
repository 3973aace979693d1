#pragma once

#include "page/common/chapter_roads_model.h"
#include "page/common/playback/chapter_playback.h"
#include "page/common/reader_actions.h"
#include "platform/wake_lock.h"
#include "widget/route_arguments.h"

namespace qoru {

/// The page of the video "searchItem". It stops the audio, and plays on to the end of the road.
class VideoPlayerController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(qoru::ChapterPlayback* playback READ playback CONSTANT)
    Q_PROPERTY(qoru::ReaderActions* reader READ reader CONSTANT)
    Q_PROPERTY(qoru::ChapterRoadsModel* roads READ roads CONSTANT)
    Q_PROPERTY(bool fullScreen READ isFullScreen NOTIFY fullScreenChanged)

public:
    VideoPlayerController(Navigator& navigator, const RouteArguments& arguments);

    ChapterPlayback* playback() { return &playback_; }
    ReaderActions* reader() { return &reader_; }
    ChapterRoadsModel* roads() { return &roads_; }

    /// A row of `roads`. The same episode on another road goes on from the same position.
    Q_INVOKABLE void openChapter(int row);

    bool isFullScreen() const { return fullScreen_; }
    Q_INVOKABLE void toggleFullScreen();

    void onInit() override;
    void onBack() override;
    QCoro::Task<> onClose() override { return playback_.stop(); }

signals:
    void fullScreenChanged();

private:
    void listChapters();

    ChapterPlayback playback_;
    ReaderActions reader_;
    ChapterRoadsModel roads_;
    WakeLock wakeLock_;
    bool fullScreen_ = false;
};

}  // namespace qoru
