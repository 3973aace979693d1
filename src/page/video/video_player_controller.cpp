/*
 * Connects the playback of a video with its list of chapters, the wake lock and full screen. Each
 * change of the chapter reader rebuilds the list of roads, a finished chapter starts the next, and
 * the wake lock follows whether the video is playing.
 */
#include "page/video/video_player_controller.h"

#include "model/site_rule.h"
#include "page/common/playback/my_audio_service.h"
#include "utils/log.h"

namespace qoru {

VideoPlayerController::VideoPlayerController(Navigator& navigator, const RouteArguments& arguments)
    : PageController(navigator, u"Qoru.Video/VideoPlayerPage"_s),
      playback_(arguments.required<std::shared_ptr<SearchItem>>("searchItem"), MediaPlayer::Kind::video),
      reader_(*this, *playback_.chapters()) {
    arguments.required<SiteRule>("siteRule");  // Every reader's route asks for it.
    connect(playback_.chapters(), &ChapterReader::changed, this, &VideoPlayerController::listChapters);
    connect(&playback_, &ChapterPlayback::finished, &playback_, &ChapterPlayback::next);
    connect(&playback_, &ChapterPlayback::changed, this, [this] { wakeLock_.setEnabled(playback_.isPlaying()); });
}

void VideoPlayerController::onInit() {
    MyAudioService::stop();
    playback_.chapters()->open();
}

void VideoPlayerController::onBack() {
    // The first step back only leaves full screen; the next one closes the page.
    if (fullScreen_) return toggleFullScreen();
    close();
}

void VideoPlayerController::openChapter(int row) {
    const std::optional<qint64> index = roads_.chapterIndex(row);
    ChapterReader& chapters = *playback_.chapters();
    if (!index) return;
    // Choosing the current chapter resumes it and does not load it again.
    if (index == chapters.index()) return playback_.play();

    const SearchItem& item = *playback_.item();
    const bool onOtherRoad = *index < playback_.road().first || *index > playback_.road().last;
    // Equal names on different roads count as the same episode. If the current road spans 0 to 11
    // and chapter 14 bears the current chapter's name, the position is carried over; within the
    // road a chapter gets no position, even with an equal name.
    const bool sameEpisode = onOtherRoad && item.chapters->at(*index).name == item.durChapter;
    chapters.goTo(int(*index), sameEpisode ? std::optional(chapters.position()) : std::nullopt);
}

void VideoPlayerController::toggleFullScreen() {
    fullScreen_ = !fullScreen_;
    emit fullScreenChanged();
}

void VideoPlayerController::listChapters() {
    try {
        // An item without chapters gives an empty list.
        roads_.parseChapters(playback_.item()->chapters.value_or(ChapterList()), playback_.chapters()->index());
    } catch (const std::exception& error) {
        logLine(errorText(error));  // A damaged list also fails its chapter, which tells the user.
    }
}

}  // namespace qoru
