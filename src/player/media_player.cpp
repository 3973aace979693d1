/*
 * Plays one stream at a time through a plug-in that is loaded on the thread pool. `open` clears
 * away the old stream and starts a coroutine that opens the new one; from then on the plug-in
 * reports through the `on...` methods, which update the state and emit the signals. Speed, pause
 * and frame limit are remembered here, so they can be set before a stream exists. `release` ends a
 * stream but keeps the position and picture, while `close` resets those too.
 */
#include "player/media_player.h"

#include <QLibrary>

#include "platform/plugin_path.h"
#include "utils/text.h"

namespace qoru {
namespace {

constexpr qint64 kTimeStep = 200;

bool nullAudio = false;

/// Loads the plug-in once, for the rest of the process; players that open at the same time wait for that.
/// QLibrary would lose track of a library that two of its objects load at once, and keep it as a leak.
PrepareStream* pluginEntry() {
    // A failed load throws out of the initialiser, so a later open tries again.
    static PrepareStream* const entry = [] {
        QLibrary library(pluginPath(u"qoru_player_plugin"_s));
        library.setLoadHints(QLibrary::PreventUnloadHint);
        const QFunctionPointer prepare = library.resolve(kPrepareStreamSymbol);
        if (!prepare) throw Error(library.errorString());
        return reinterpret_cast<PrepareStream*>(prepare);
    }();
    return entry;
}

OpenStream* preparePlugin() {
    return pluginEntry()();
}

}  // namespace

MediaPlayer::~MediaPlayer() {
    release();
}

void MediaPlayer::useNullAudioOutput() {
    nullAudio = true;
}

void MediaPlayer::open(const MediaSource& source, qint64 start) {
    close();
    // After `close`, which sets the position to 0.
    position_ = std::max<qint64>(start, 0);
    emit timeChanged();

    StreamRequest request{source.url, source.audioUrl, {}, kind_ == Kind::video, nullAudio};
    for (const auto& [name, value] : source.headers) request.headers.append((name + u": "_s + value).toUtf8());
    this->start(std::move(request), opening_.token());
}

QCoro::Task<> MediaPlayer::start(StreamRequest request, std::stop_token cancel) {
    QString error;
    try {
        OpenStream* const openStream = co_await runInPool(&preparePlugin);
        // The destructor cancels as well, so after the wait the token is checked before any member
        // is touched.
        if (!cancel.stop_requested()) stream_ = openStream(request, *this, error);
    } catch (const std::exception& failure) {
        error = errorText(failure);
    }
    if (cancel.stop_requested()) co_return;
    if (stream_) {
        stream_->setSpeed(speed_);
        stream_->setFrameLimit(frameLimit_);
    } else {
        emit failed(u"播放器加载失败:"_s + error);
    }
}

void MediaPlayer::close() {
    release();
    position_ = duration_ = 0;
    frame_ = {};
    emit timeChanged();
    emit frameChanged();
}

void MediaPlayer::release() {
    opening_.cancel();
    loaded_ = false;
    if (stream_) std::exchange(stream_, nullptr)->dispose();
}

void MediaPlayer::seek(qint64 position) {
    if (!loaded_) return;
    // A duration of 0 sets no upper bound. With 60000, a seek to 70000 lands on 60000, and one to
    // -5 on 0.
    position_ = std::max<qint64>(duration_ > 0 ? std::min(position, duration_) : position, 0);
    stream_->seek(std::chrono::milliseconds(position_));
    emit timeChanged();
}

void MediaPlayer::setPaused(bool paused) {
    paused_ = paused;
    // Before loading ends the wish is only stored, and `onLoaded` applies it.
    if (loaded_) stream_->setPaused(paused);
}

void MediaPlayer::setSpeed(double speed) {
    speed_ = speed;
    if (stream_) stream_->setSpeed(speed);
}

void MediaPlayer::setFrameLimit(QSize limit) {
    frameLimit_ = limit;
    if (stream_) stream_->setFrameLimit(limit);
}

void MediaPlayer::onLoaded() {
    loaded_ = true;
    // A start at or past the end begins anew: 90000 in a stream of 60000 becomes 0. While the
    // duration is still 0 this holds for every start, so the duration has to be reported first.
    if (position_ >= duration_) position_ = 0;
    if (position_ > 0) seek(position_);
    emit loaded();
    // Comes after the signal, so it uses what a handler has set, and does nothing if a handler
    // closed the player.
    setPaused(paused_);
}

void MediaPlayer::onDuration(std::chrono::milliseconds duration) {
    duration_ = duration.count();
    emit timeChanged();
}

void MediaPlayer::onPosition(std::chrono::milliseconds position) {
    // An early report would overwrite the start position that `onLoaded` still needs.
    if (!loaded_) return;
    const qint64 before = std::exchange(position_, position.count());
    // Announces only a change of step: 390 to 410 crosses 400 and is told, 410 to 590 is not.
    if (before / kTimeStep != position_ / kTimeStep) emit timeChanged();
}

void MediaPlayer::onBuffering(bool buffering) {
    stalled_ = buffering;
    emit bufferingChanged();
}

void MediaPlayer::onFrame(const QImage& frame) {
    frame_ = frame;
    emit frameChanged();
}

void MediaPlayer::onEnded() {
    // Before the signal, so that a handler can open the next stream without this release ending
    // it.
    release();
    emit ended();
}

void MediaPlayer::onFailed(const QString& reason) {
    release();
    emit failed(reason);
}

}  // namespace qoru
