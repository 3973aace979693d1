/*
 * Holds at most one audio playback and decides what follows when a chapter ends or fails. open()
 * resumes the playback of the same item or replaces it with a new one. The player's signals skip
 * the opening and the ending, and an ended chapter leads on by the repeat mode. advancedTo_ marks
 * a chapter reached that way, so that only such a chapter is passed over when it fails, and
 * passesLeft_ limits how often.
 */
#include "page/common/playback/my_audio_player_handler_windows.h"

#include <QRandomGenerator>

#include "database/app_data_unique_mange.h"
#include "model/options.h"
#include "utils/utils.h"

namespace qoru {
namespace {

constexpr int kMostPasses = 3;

}  // namespace

std::shared_ptr<ChapterPlayback> MyAudioPlayerHandlerWindows::open(std::shared_ptr<SearchItem> item) {
    if (playback_ && playback_->item()->isSameItem(*item)) {
        resumeWith(std::move(item));
        return playback_;
    }
    // Not awaited: stop() takes the old playback out of playback_ before it first suspends, so the
    // new one can move in while the old one is still saving.
    stop();
    playback_ = std::make_shared<ChapterPlayback>(std::move(item), MediaPlayer::Kind::audio);
    ChapterReader* const chapters = playback_->chapters();
    connect(chapters, &ChapterReader::loadFailed, this, &MyAudioPlayerHandlerWindows::onFailed);
    connect(playback_->player(), &MediaPlayer::loaded, this, &MyAudioPlayerHandlerWindows::skipOpening);
    connect(playback_->player(), &MediaPlayer::timeChanged, this, &MyAudioPlayerHandlerWindows::skipEnding);
    connect(playback_.get(), &ChapterPlayback::finished, this, &MyAudioPlayerHandlerWindows::onFinished);
    // Comes after the connections, so that no signal of the first load is missed.
    chapters->open();
    return playback_;
}

void MyAudioPlayerHandlerWindows::resumeWith(std::shared_ptr<SearchItem> item) {
    ChapterReader* const chapters = playback_->chapters();
    const std::optional<qint64> asked = item->durChapterIndex;
    const qint64 position = item->durContentIndex.value_or(0);
    // Compared before adopt() hands the reader the new item. An item that names no chapter, or the
    // current one, just plays on.
    const bool moved = asked && asked != chapters->index();
    chapters->adopt(std::move(item));
    if (moved) {
        chapters->goTo(int(*asked), position);
    } else {
        playback_->play();
    }
}

QCoro::Task<> MyAudioPlayerHandlerWindows::stop() {
    const std::shared_ptr<ChapterPlayback> playback = std::exchange(playback_, nullptr);
    if (!playback) co_return;
    advancedTo_.reset();
    // Disconnected before stopping, because the slots use playback_, which is already null. The
    // local pointer keeps the playback alive until it is saved.
    playback->disconnect(this);
    playback->chapters()->disconnect(this);
    playback->player()->disconnect(this);
    co_await playback->stop();
}

MeidaRepeatMode MyAudioPlayerHandlerWindows::repeatMode() {
    return optionAt<MeidaRepeatMode>(AppDataUniqueMange::audioRepeatMode());
}

std::pair<qint64, qint64> MyAudioPlayerHandlerWindows::playedPart() const {
    const auto skip = SkipStartEnd::unpack(playback_->item()->skipStartEnd);
    const qint64 duration = playback_->player()->duration();
    // The skips are seconds. Skips of 10 and 5 in a stream of 200'000 leave 10'000 to 195'000. In
    // one of 12'000 they would leave nothing, so the whole stream counts.
    const std::pair<qint64, qint64> part(skip.start * std::milli::den, duration - skip.end * std::milli::den);
    return part.first < part.second ? part : std::pair<qint64, qint64>(0, duration);
}

void MyAudioPlayerHandlerWindows::skipOpening() {
    const qint64 start = playedPart().first;
    // Only ever jumps forward, so a saved position beyond the opening is kept.
    if (playback_->player()->position() < start) playback_->seek(start);
}

void MyAudioPlayerHandlerWindows::skipEnding() {
    const MediaPlayer& player = *playback_->player();
    if (!player.isLoaded() || !playing()) return;
    const auto [start, end] = playedPart();
    // Playing beyond the opening proves the chapter works, so a later failure no longer counts as
    // a failed advance.
    if (player.position() > start) advancedTo_.reset();
    // Without an ending to skip, the stream's own end finishes the chapter.
    if (end < player.duration() && player.position() >= end) playback_->finish();
}

void MyAudioPlayerHandlerWindows::onFinished() {
    passesLeft_ = kMostPasses;
    if (const std::optional<int> following = followingChapter()) advanceTo(*following);
}

void MyAudioPlayerHandlerWindows::onFailed() {
    const ChapterReader& chapters = *playback_->chapters();
    const bool cameByItself = std::exchange(advancedTo_, std::nullopt) == chapters.index();
    const std::optional<int> following = followingChapter();
    if (!cameByItself) return;
    // Passing over would fail chapter after chapter, for what is no chapter's fault.
    if (!chapters.failedOnItsOwn()) return Utils::toast(chapters.error());
    Utils::toast(u"播放失败:"_s + chapters.chapterName());
    // A following chapter equal to this one would only fail again. The counter comes last, so that
    // a pass is spent only on a real move: after chapter 4 ends, 5, 6 and 7 may fail and be passed
    // over, and a failure of 8 stops there.
    if (following && following != chapters.index() && passesLeft_-- > 0) advanceTo(*following);
}

void MyAudioPlayerHandlerWindows::advanceTo(int chapter) {
    // Set before goTo(), so that the mark is there even if the chapter fails during the call.
    advancedTo_ = chapter;
    playback_->chapters()->goTo(chapter, 0);
}

std::optional<int> MyAudioPlayerHandlerWindows::followingChapter() const {
    const int current = playback_->chapters()->index();
    const auto [first, last] = playback_->road();
    switch (repeatMode()) {
    case MeidaRepeatMode::random: {
        if (first >= last) return current;
        // The upper bound is excluded, and numbers from the current chapter on move up by one, so
        // it is never drawn. For 0 to 4 with chapter 2 current, 0 and 1 stay, while 2 and 3 become
        // 3 and 4.
        const int other = QRandomGenerator::global()->bounded(first, last);
        return other < current ? other : other + 1;
    }
    case MeidaRepeatMode::all: return current < last ? current + 1 : first;
    case MeidaRepeatMode::one: return current;
    case MeidaRepeatMode::none: break;
    }
    return current < last ? std::optional(current + 1) : std::nullopt;
}

}  // namespace qoru
