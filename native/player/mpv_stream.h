#pragma once

#include <QObject>

#include "player/frame_renderer.h"
#include "player/mpv_core.h"

namespace qoru {

/// A stream in a core of its own, so that no header, track or late event of one reaches the next.
///
/// Every call to the core is asynchronous: it may be waiting for a playlist that the UI thread serves.
class MpvStream final : public QObject, public NativeStream {
public:
    /// Starts loading. Throws std::runtime_error.
    MpvStream(const StreamRequest& request, StreamListener& listener);

    void setPaused(bool paused) override;
    void setSpeed(double speed) override;
    void seek(std::chrono::milliseconds position) override;
    void setFrameLimit(QSize limit) override;
    void dispose() override;

private:
    /// What the core's threads reach. It outlives the stream, until the core has ended.
    struct Engine;

    /// Tells the properties and the replies apart.
    enum Tag : uint64_t { none, position, duration, buffering, videoSize, rotation, firstDuration, seeking };

    void takeEvents();
    void handle(const mpv_event& event);
    void handleProperty(Tag tag, const mpv_event_property& property);
    void note(const mpv_event_log_message& message);
    void finish(mpv_event_end_file end);
    void reshape();

    StreamListener* listener_;  ///< Null once no event may follow.
    std::shared_ptr<Engine> engine_;
    FrameRenderer::Shape shape_;
    std::chrono::milliseconds position_{0};
    std::chrono::milliseconds duration_{0};
    int pendingSeeks_ = 0;
    bool handling_ = false;
    QString networkComplaint_;
};

}  // namespace qoru
