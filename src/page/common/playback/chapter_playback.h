#pragma once

#include <QElapsedTimer>

#include "page/common/chapter_reader.h"
#include "player/media_player.h"

namespace qoru {

/// Plays the chapters of one video or audio item, from its saved position and at its `playerSpeed`.
/// It needs no page. Times are milliseconds.
///
/// A stream that fails is fetched once more, because a cached address may have expired. If it fails
/// again, so does its chapter, and the item goes back to where it was last played.
class ChapterPlayback : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(qoru::ChapterReader* chapters READ chapters CONSTANT)
    Q_PROPERTY(qoru::MediaPlayer* player READ player CONSTANT)
    Q_PROPERTY(bool playing READ isPlaying NOTIFY changed)
    Q_PROPERTY(bool waiting READ isWaiting NOTIFY changed)
    Q_PROPERTY(bool seekable READ isSeekable NOTIFY changed)
    Q_PROPERTY(bool hasPrevious READ hasPrevious NOTIFY changed)
    Q_PROPERTY(bool hasNext READ hasNext NOTIFY changed)
    Q_PROPERTY(double speed READ speed NOTIFY changed)
    Q_PROPERTY(QList<double> speeds READ speeds CONSTANT)

public:
    /// The indexes of a run of chapters, both included.
    struct Span {
        int first = 0;
        int last = 0;
    };

    static constexpr std::chrono::seconds kSaveInterval{30};

    ChapterPlayback(std::shared_ptr<SearchItem> item, MediaPlayer::Kind kind,
                    std::chrono::milliseconds saveInterval = kSaveInterval);

    ChapterReader* chapters() { return &chapters_; }
    MediaPlayer* player() { return &player_; }
    const std::shared_ptr<SearchItem>& item() const { return chapters_.item(); }

    /// Also while it waits for a chapter that it will then play.
    bool isPlaying() const { return !player_.isPaused(); }

    /// For the chapter or for its stream.
    bool isWaiting() const;
    bool isSeekable() const { return player_.isLoaded() && player_.duration() > 0; }

    /// The road of the current chapter, or the whole list when it has no roads.
    Span road() const { return road_; }
    bool hasPrevious() const { return chapters_.count() > 0 && chapters_.index() > road_.first; }
    bool hasNext() const { return chapters_.index() < road_.last; }

    /// Starts a chapter that has ended again, and tries one that has failed.
    void play();
    Q_INVOKABLE void toggle();
    Q_INVOKABLE void seek(qint64 position) { player_.seek(position); }
    Q_INVOKABLE void stepBack();
    Q_INVOKABLE void stepForward();

    /// These two stay on the road.
    Q_INVOKABLE void previous();
    Q_INVOKABLE void next();

    /// Ends the chapter as if its stream had.
    void finish();

    static QList<double> speeds() { return {0.5, 0.75, 1, 1.25, 1.5, 2, 3}; }
    double speed() const;
    Q_INVOKABLE void setSpeed(double speed);

    /// Ends the playback for good, and saves.
    QCoro::Task<> stop();

    Q_INVOKABLE QString timeText(qint64 time) const;

signals:
    void changed();

    /// The chapter stands paused at its start again. This is the moment to go on to another.
    void finished();
    void stopped();

private:
    struct Place {
        std::optional<qint64> index;
        QString name;
        std::optional<qint64> position;
    };

    void onLoadStarted();
    void onLoadFailed();
    void onTimeChanged();
    void onStreamFailed(const QString& reason);
    void openStream();
    void findRoad();
    void setPlaying(bool playing);
    void rememberPlace();
    QCoro::Task<> save();

    ChapterReader chapters_;
    MediaPlayer player_;
    QString stream_;  ///< The current chapter's video or audio string.
    Span road_;
    Place played_;
    bool finished_ = false;
    bool stopped_ = false;
    std::optional<qint64> retriedAt_;  ///< The position at which the stream was fetched once more.
    std::chrono::milliseconds saveInterval_;
    QElapsedTimer sinceSave_;
};

}  // namespace qoru
