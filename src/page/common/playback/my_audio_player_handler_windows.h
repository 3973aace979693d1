#pragma once

#include "page/common/playback/chapter_playback.h"

namespace qoru {

/// What follows a chapter of audio. The settings store its index.
enum class MeidaRepeatMode { random, all, one, none };

constexpr int valueCount(MeidaRepeatMode) {
    return int(MeidaRepeatMode::none) + 1;
}

/// The seconds to skip of every chapter, as an item's `skipStartEnd` holds them.
struct SkipStartEnd {
    quint16 start = 0;
    quint16 end = 0;

    static SkipStartEnd unpack(qint64 bits) { return {quint16(bits), quint16(bits >> kEndShift)}; }
    qint64 pack() const { return qint64(end) << kEndShift | start; }

    static constexpr int kEndShift = 16;
};

/// Plays one audio item at a time, whatever pages come and go. It goes from chapter to chapter by the
/// repeat mode, and skips their openings and endings unless that would leave nothing of a chapter.
///
/// Failing chapters that it comes to by itself are passed over, but only a few in a row, and none when the
/// failure is no chapter's own (the rule is gone, the site cannot be reached): it stops there.
class MyAudioPlayerHandlerWindows : public QObject {
public:
    bool playing() const { return playback_ && playback_->isPlaying(); }

    /// These two are null while nothing is open.
    const std::shared_ptr<ChapterPlayback>& playback() const { return playback_; }
    std::shared_ptr<SearchItem> searchItem() const { return playback_ ? playback_->item() : nullptr; }

    /// Plays the item from its position, in place of another. The item that is open already just goes
    /// on, unless it has been set to another chapter.
    std::shared_ptr<ChapterPlayback> open(std::shared_ptr<SearchItem> item);

    /// Ends when the position is saved.
    QCoro::Task<> stop();

    static MeidaRepeatMode repeatMode();

private:
    void resumeWith(std::shared_ptr<SearchItem> item);
    void skipOpening();
    void skipEnding();
    void onFinished();
    void onFailed();
    void advanceTo(int chapter);
    std::optional<int> followingChapter() const;

    /// In milliseconds: from where to where the current chapter is played.
    std::pair<qint64, qint64> playedPart() const;

    std::shared_ptr<ChapterPlayback> playback_;
    std::optional<int> advancedTo_;  ///< The chapter that it has come to by itself, until that plays.
    int passesLeft_ = 0;             ///< How many more failing chapters may be passed over.
};

}  // namespace qoru
