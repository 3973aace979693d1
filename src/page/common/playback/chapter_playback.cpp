/*
 * Joins a ChapterReader, which loads chapters and holds the item's place, to a MediaPlayer, which
 * plays the stream. A loaded chapter opens its stream, and the player's time flows back into the
 * reader as the position to save. finished_ and stopped_ tell why no stream is loaded, retriedAt_
 * limits how often a failing stream is fetched, and played_ is the place to return to when another
 * chapter fails to load.
 */
#include "page/common/playback/chapter_playback.h"

#include <QJSEngine>

#include "model/chapter_road.h"
#include "utils/utils.h"

namespace qoru {
namespace {

constexpr qint64 kStep = 10'000;

/// A stream that has played this far beyond its last failure is fetched again after the next one.
constexpr qint64 kRecovered = 10'000;

constexpr double kSlowest = 0.25;
constexpr double kFastest = 4;

}  // namespace

ChapterPlayback::ChapterPlayback(std::shared_ptr<SearchItem> item, MediaPlayer::Kind kind,
                                 std::chrono::milliseconds saveInterval)
    : chapters_(std::move(item), ChapterReader::Kind::playback), player_(kind), saveInterval_(saveInterval) {
    // This object lives in a shared_ptr and player_ is a member, so QML's garbage collector must
    // not delete either.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    QJSEngine::setObjectOwnership(&player_, QJSEngine::CppOwnership);
    rememberPlace();
    player_.setSpeed(speed());

    connect(&chapters_, &ChapterReader::changed, this, &ChapterPlayback::findRoad);
    connect(&chapters_, &ChapterReader::loadStarted, this, &ChapterPlayback::onLoadStarted);
    connect(&chapters_, &ChapterReader::loadFailed, this, &ChapterPlayback::onLoadFailed);
    connect(&chapters_, &ChapterReader::loaded, this, [this](const QStringList& content) {
        // Relies on a loaded chapter having at least one string. It is kept so that play() can
        // reopen an ended chapter without loading it again.
        stream_ = content.first();
        sinceSave_.start();
        openStream();
    });
    connect(&player_, &MediaPlayer::loaded, this, &ChapterPlayback::changed);
    connect(&player_, &MediaPlayer::bufferingChanged, this, &ChapterPlayback::changed);
    connect(&player_, &MediaPlayer::timeChanged, this, &ChapterPlayback::onTimeChanged);
    connect(&player_, &MediaPlayer::ended, this, &ChapterPlayback::finish);
    connect(&player_, &MediaPlayer::failed, this, &ChapterPlayback::onStreamFailed);
}

bool ChapterPlayback::isWaiting() const {
    if (player_.isLoaded()) return player_.isBuffering();
    // Without a loaded stream, one is still expected unless the chapter has ended or failed or the
    // playback has stopped.
    return !finished_ && !stopped_ && !chapters_.isFailed();
}

void ChapterPlayback::play() {
    if (stopped_) return;
    if (chapters_.isFailed()) return chapters_.refresh();
    setPlaying(true);
    // finish() has closed the player, so the kept stream is opened again, from the start. Clearing
    // the flag in the same step keeps a second call from opening it twice.
    if (std::exchange(finished_, false)) openStream();
}

void ChapterPlayback::toggle() {
    if (!isPlaying()) return play();
    setPlaying(false);
    if (player_.isLoaded()) save();
}

void ChapterPlayback::stepBack() {
    seek(player_.position() - kStep);
}

void ChapterPlayback::stepForward() {
    seek(player_.position() + kStep);
}

void ChapterPlayback::previous() {
    if (hasPrevious()) chapters_.goTo(chapters_.index() - 1, 0);
}

void ChapterPlayback::next() {
    if (hasNext()) chapters_.goTo(chapters_.index() + 1, 0);
}

void ChapterPlayback::finish() {
    finished_ = true;
    retriedAt_.reset();
    player_.close();
    chapters_.setPosition(0);
    // From here on, a failure of the next chapter leads back to the start of this one.
    rememberPlace();
    setPlaying(false);
    emit finished();
    // A slot of finished() may have started another chapter; onLoadStarted() has then cleared the
    // flag, and there is no ended chapter left to save.
    if (finished_) save();
}

double ChapterPlayback::speed() const {
    const double stored = item()->playerSpeed;
    // A speed outside 0.25 to 4 plays as 1, so a stored 0 never reaches the player.
    return stored >= kSlowest && stored <= kFastest ? stored : 1;
}

void ChapterPlayback::setSpeed(double speed) {
    item()->playerSpeed = speed;
    player_.setSpeed(this->speed());
    emit changed();
    save();
}

QCoro::Task<> ChapterPlayback::stop() {
    // A second call returns at once, so stopped() is emitted only once.
    if (std::exchange(stopped_, true)) co_return;
    // Has to be read before the player is closed.
    if (player_.isLoaded()) chapters_.setPosition(player_.position());
    chapters_.cancel();
    player_.close();
    setPlaying(false);
    QCoro::Task<> saved = save();
    emit stopped();
    // After stopped() only this local task is used, because a slot may have let go of the
    // playback.
    co_await saved;
}

QString ChapterPlayback::timeText(qint64 time) const {
    return Utils::formatDuration(std::chrono::milliseconds(time));
}

void ChapterPlayback::onLoadStarted() {
    finished_ = false;
    retriedAt_.reset();
    // Closed first, so that the old stream's time is not written into the new chapter;
    // onTimeChanged() ignores a player with nothing loaded.
    player_.close();
    setPlaying(true);
}

void ChapterPlayback::onLoadFailed() {
    setPlaying(false);
    SearchItem& moved = *item();
    // Only a failed move is undone. If chapter 4 played up to 90'000 and chapter 5 fails to load,
    // the item goes back to chapter 4 at 90'000. A failure of chapter 4 itself leaves the item as
    // it is.
    if (!played_.index || moved.durChapterIndex == played_.index) return;
    moved.durChapterIndex = played_.index;
    moved.durChapter = played_.name;
    moved.durContentIndex = played_.position;
    save();
}

void ChapterPlayback::onTimeChanged() {
    if (!player_.isLoaded()) return;
    chapters_.setPosition(player_.position());
    rememberPlace();
    // After a failure at 60'000 the stream earns a new retry once it has passed 70'000; a failure
    // before that fails the chapter.
    if (retriedAt_ && player_.position() > *retriedAt_ + kRecovered) retriedAt_.reset();
    if (sinceSave_.hasExpired(saveInterval_.count())) save();
}

void ChapterPlayback::onStreamFailed(const QString& reason) {
    if (retriedAt_) return chapters_.fail(reason);
    const bool playing = isPlaying();
    const qint64 position = chapters_.position();
    // Loading again runs onLoadStarted(), which clears retriedAt_ and starts playing. Both are
    // therefore set after this call, and the old state is read before it, so a paused stream stays
    // paused.
    chapters_.refresh();
    retriedAt_ = position;
    setPlaying(playing);
}

void ChapterPlayback::openStream() {
    try {
        player_.open(MediaSource::parse(stream_), chapters_.position());
        emit changed();
    } catch (const std::exception& error) {
        chapters_.fail(errorText(error));
    }
}

void ChapterPlayback::findRoad() {
    const int index = chapters_.index();
    road_ = {0, chapters_.count() - 1};
    try {
        for (const ChapterRoad& road : parseRoads(item()->chapters.value_or(ChapterList()), index)) {
            const int first = int(road.originalIndex);
            // The last listed road that starts at or before the chapter wins. With roads of 10
            // chapters from 0 and 8 from 10, chapter 12 gets the span 10 to 17.
            if (first <= index) road_ = {first, first + int(road.chapters.size()) - 1};
        }
    } catch (const std::exception&) {
        road_ = {index, index};  // A damaged list also fails its chapter, which tells the user.
    }
    emit changed();
}

void ChapterPlayback::setPlaying(bool playing) {
    player_.setPaused(!playing);
    emit changed();
}

void ChapterPlayback::rememberPlace() {
    played_ = {item()->durChapterIndex, item()->durChapter, item()->durContentIndex};
}

QCoro::Task<> ChapterPlayback::save() {
    // Restarts the clock on every save, so the interval counts from the latest one, whatever
    // caused it.
    sinceSave_.start();
    return chapters_.save();
}

}  // namespace qoru
