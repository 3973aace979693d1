#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "player/media_source.h"
#include "player/player_plugin.h"
#include "utils/cancellation.h"

namespace qoru {

/// Plays one stream at a time. The first `open` of a run loads the player plug-in, off the UI thread.
/// Times are milliseconds.
class MediaPlayer : public QObject, private StreamListener {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(qint64 position READ position NOTIFY timeChanged)
    Q_PROPERTY(qint64 duration READ duration NOTIFY timeChanged)

public:
    enum class Kind { audio, video };

    explicit MediaPlayer(Kind kind) : kind_(kind) {}
    ~MediaPlayer() override;

    /// From now on streams keep time without a sound device. For tests.
    static void useNullAudioOutput();

    /// Ends the stream before it. `loaded` or `failed` follows, never from within this call. A start
    /// beyond the stream's end counts as 0.
    void open(const MediaSource& source, qint64 start);

    /// No signal of the stream follows. The last frame goes.
    void close();

    /// From `loaded` until the stream ends, fails or is closed.
    bool isLoaded() const { return loaded_; }

    /// Whether it should be playing, but has to wait for the stream.
    bool isBuffering() const { return loaded_ && !paused_ && stalled_; }

    qint64 position() const { return position_; }

    /// 0 while it is unknown.
    qint64 duration() const { return duration_; }

    /// Does nothing unless the stream is loaded.
    void seek(qint64 position);

    // These hold for the streams to come as well.
    bool isPaused() const { return paused_; }
    void setPaused(bool paused);
    void setSpeed(double speed);
    void setFrameLimit(QSize limit);

    /// Null until the stream has shown one.
    const QImage& frame() const { return frame_; }

signals:
    /// Nothing has been played yet, so a seek from here is not heard.
    void loaded();
    void ended();
    void failed(const QString& reason);
    void bufferingChanged();

    /// At most a few times for a second played.
    void timeChanged();
    void frameChanged();

private:
    QCoro::Task<> start(StreamRequest request, std::stop_token cancel);
    void release();

    void onLoaded() override;
    void onDuration(std::chrono::milliseconds duration) override;
    void onPosition(std::chrono::milliseconds position) override;
    void onBuffering(bool buffering) override;
    void onFrame(const QImage& frame) override;
    void onEnded() override;
    void onFailed(const QString& reason) override;

    Kind kind_;
    NativeStream* stream_ = nullptr;
    Canceller opening_;
    bool loaded_ = false;
    bool paused_ = false;
    bool stalled_ = false;
    double speed_ = 1;
    qint64 position_ = 0;
    qint64 duration_ = 0;
    QSize frameLimit_;
    QImage frame_;
};

}  // namespace qoru
