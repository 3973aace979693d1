/*
 * Plays one stream through a libmpv core and reports to a listener. Wakeups from libmpv's threads
 * and the renderer are queued as takeEvents, which drains the core's events through handle and
 * then passes on the newest frame. A null listener_ means that nothing more may be reported:
 * finish and dispose both clear it, and the loops and callbacks check it. The core lives in a
 * separate Engine, so that it can be shut down on another thread after the stream has let go of
 * it.
 */
#include "player/mpv_stream.h"

#include <QScopedValueRollback>
#include <QThreadPool>

#include <cmath>
#include <optional>

#include "player/ending_cores.h"

namespace qoru {
namespace {

using namespace Qt::StringLiterals;
using std::chrono::milliseconds;

/// A stream that stops further than this from its end, after trouble on the network, has broken off.
constexpr std::chrono::seconds kEndTolerance{3};

// T must match the format that was asked for, because the data is cast unchecked. A property
// without a value gives T(), such as 0.
template <typename T>
T valueOf(const mpv_event_property& property) {
    return property.format == MPV_FORMAT_NONE ? T() : *static_cast<const T*>(property.data);
}

// Seconds to whole milliseconds: 1.25 becomes 1250, and a negative time becomes 0.
milliseconds timeOf(const mpv_event_property& property) {
    return milliseconds(std::max(0LL, std::llround(valueOf<double>(property) * std::milli::den)));
}

// Without both keys the size stays empty, and the renderer then hands out no pictures.
QSize displaySizeOf(const mpv_node& parameters) {
    QSize size;
    for (int i = 0; parameters.format == MPV_FORMAT_NODE_MAP && i < parameters.u.list->num; ++i) {
        const std::string_view key = parameters.u.list->keys[i];
        if (key == "dw") size.setWidth(int(parameters.u.list->values[i].u.int64));
        if (key == "dh") size.setHeight(int(parameters.u.list->values[i].u.int64));
    }
    return size;
}

QString reasonOf(int error) {
    return error == MPV_ERROR_LOADING_FAILED ? u"无法打开媒体地址"_s : u"无法解码媒体内容"_s;
}

}  // namespace

// The order of the members matters, as they are destroyed from the last to the first: the renderer
// goes before the core it draws from, and `ending` goes after the core has shut down, so that the
// count falls only then.
struct MpvStream::Engine {
    Engine(MpvStream& owner, const StreamRequest& request) : stream(&owner), core(createCore(request)) {
        if (request.video) renderer.emplace(core.get(), [this] { wake(); });
        mpv_set_wakeup_callback(
            core.get(), [](void* engine) { static_cast<Engine*>(engine)->wake(); }, this);
    }

    // Runs on foreign threads, so it only posts a call to the stream's thread. The lock keeps
    // detach from clearing the pointer between the check and the use.
    void wake() {
        const std::scoped_lock lock(mutex);
        if (stream) QMetaObject::invokeMethod(stream, &MpvStream::takeEvents, Qt::QueuedConnection);
    }

    // After this returns, no wakeup touches the stream any more, so it can be deleted while the
    // core is still ending.
    void detach() {
        const std::scoped_lock lock(mutex);
        stream = nullptr;
        ending = countEndingCore();
    }

    std::shared_ptr<void> ending;
    std::mutex mutex;
    MpvStream* stream;
    MpvCore core;
    std::optional<FrameRenderer> renderer;
};

MpvStream::MpvStream(const StreamRequest& request, StreamListener& listener)
    : listener_(&listener), engine_(std::make_shared<Engine>(*this, request)) {
    mpv_handle* const core = engine_->core.get();
    mpv_request_log_messages(core, "warn");
    mpv_observe_property(core, position, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(core, duration, "duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(core, buffering, "core-idle", MPV_FORMAT_FLAG);
    mpv_observe_property(core, videoSize, "video-out-params", MPV_FORMAT_NODE);
    mpv_observe_property(core, rotation, "current-tracks/video/demux-rotation", MPV_FORMAT_INT64);

    const QByteArray url = request.url.toUtf8();
    const char* command[] = {"loadfile", url.constData(), nullptr};
    // Loading comes last, when the log and the properties are already being watched.
    checkStatus(mpv_command_async(core, none, command));
}

void MpvStream::setPaused(bool paused) {
    int flag = paused;
    mpv_set_property_async(engine_->core.get(), none, "pause", MPV_FORMAT_FLAG, &flag);
}

void MpvStream::setSpeed(double speed) {
    mpv_set_property_async(engine_->core.get(), none, "speed", MPV_FORMAT_DOUBLE, &speed);
}

void MpvStream::seek(milliseconds target) {
    // Set at once, since position events are ignored until the seek is answered and finish needs a
    // current value.
    position_ = target;
    const QByteArray seconds = QByteArray::number(std::chrono::duration<double>(target).count(), 'f', 3);
    const char* command[] = {"seek", seconds.constData(), "absolute+exact", nullptr};
    // Counts only accepted commands, because only those get the reply that lowers the count again.
    if (mpv_command_async(engine_->core.get(), seeking, command) >= 0) ++pendingSeeks_;
}

void MpvStream::setFrameLimit(QSize limit) {
    shape_.limit = limit;
    reshape();
}

void MpvStream::reshape() {
    if (engine_->renderer) engine_->renderer->setShape(shape_);
}

void MpvStream::dispose() {
    listener_ = nullptr;
    setPaused(true);
    engine_->detach();
    // Not before the event that is being handled has returned: its data belongs to the core.
    const auto end = [this] {
        // Destroying the core blocks until its connections are closed, so a pool thread does it.
        // engine_ is null from here on; a takeEvents that is still queued stops at the null
        // listener_ before it would use it.
        QThreadPool::globalInstance()->start([engine = std::move(engine_)]() mutable { engine.reset(); });
        deleteLater();
    };
    if (handling_) {
        QMetaObject::invokeMethod(this, end, Qt::QueuedConnection);
    } else {
        end();
    }
}

void MpvStream::takeEvents() {
    const QScopedValueRollback handling(handling_, true);
    // Checked before each event, because a listener may dispose of the stream from within a
    // callback.
    while (listener_) {
        const mpv_event* const event = mpv_wait_event(engine_->core.get(), 0);
        if (event->event_id == MPV_EVENT_NONE) break;
        handle(*event);
    }
    if (!listener_ || !engine_->renderer) return;
    if (const QImage frame = engine_->renderer->takeFrame(); !frame.isNull()) listener_->onFrame(frame);
}

void MpvStream::handle(const mpv_event& event) {
    switch (event.event_id) {
    case MPV_EVENT_FILE_LOADED:
        // onLoaded waits for this reply, so the listener learns the duration first.
        mpv_get_property_async(engine_->core.get(), firstDuration, "duration", MPV_FORMAT_DOUBLE);
        break;
    case MPV_EVENT_GET_PROPERTY_REPLY:
    case MPV_EVENT_PROPERTY_CHANGE:
        handleProperty(Tag(event.reply_userdata), *static_cast<const mpv_event_property*>(event.data));
        break;
    case MPV_EVENT_COMMAND_REPLY:
        if (event.reply_userdata == seeking) --pendingSeeks_;
        break;
    case MPV_EVENT_LOG_MESSAGE: note(*static_cast<const mpv_event_log_message*>(event.data)); break;
    case MPV_EVENT_END_FILE: finish(*static_cast<const mpv_event_end_file*>(event.data)); break;
    default: break;
    }
}

void MpvStream::handleProperty(Tag tag, const mpv_event_property& property) {
    // A value that is not available is skipped, except in the reply to firstDuration: a stream
    // without a duration is reported with 0 and still counts as loaded.
    if (property.format == MPV_FORMAT_NONE && tag != firstDuration) return;
    switch (tag) {
    case position:
        // These positions may date from before the seek. After two quick seeks, both replies must
        // come before positions are reported again.
        if (pendingSeeks_ > 0) break;
        position_ = timeOf(property);
        listener_->onPosition(position_);
        break;
    case duration:
    case firstDuration:
        duration_ = timeOf(property);
        listener_->onDuration(duration_);
        // onDuration may have disposed of the stream, which clears listener_.
        if (tag == firstDuration && listener_) listener_->onLoaded();
        break;
    case buffering: listener_->onBuffering(valueOf<int>(property) != 0); break;
    case videoSize:
        shape_.video = displaySizeOf(valueOf<mpv_node>(property));
        reshape();
        break;
    case rotation:
        shape_.rotation = int(valueOf<int64_t>(property));
        reshape();
        break;
    default: break;
    }
}

void MpvStream::note(const mpv_event_log_message& message) {
    // The protocols log under this name; demuxers and decoders add theirs to it.
    if (std::string_view(message.prefix) == "ffmpeg") networkComplaint_ = QString::fromUtf8(message.text).trimmed();
}

// Takes the event by value, because the next mpv_wait_event invalidates the data of the one
// before. Events other than log messages are dropped while draining.
void MpvStream::finish(mpv_event_end_file end) {
    // The core hands out its log after its other events.
    for (const mpv_event* event = nullptr; !event || event->event_id != MPV_EVENT_NONE;) {
        event = mpv_wait_event(engine_->core.get(), 0);
        if (event->event_id == MPV_EVENT_LOG_MESSAGE) note(*static_cast<const mpv_event_log_message*>(event->data));
    }

    // Cleared before the last callback, so that nothing is reported after the end.
    StreamListener* const listener = std::exchange(listener_, nullptr);
    const bool failed = end.reason == MPV_END_FILE_REASON_ERROR;
    // With a complaint and a duration of 60 s, stopping at 50 s is a failure and stopping at 58 s
    // a normal end. An unknown duration is 0, so this is then false.
    const bool brokenOff = !networkComplaint_.isEmpty() && position_ + kEndTolerance < duration_;
    if (!failed && !brokenOff) return listener->onEnded();
    const QString reason = failed ? reasonOf(end.error) : u"媒体传输中断"_s;
    // Both texts are filled in at once, so a percent sign in the reason or the complaint is not
    // taken for a placeholder.
    listener->onFailed(networkComplaint_.isEmpty() ? reason : u"%1 (%2)"_s.arg(reason, networkComplaint_));
}

}  // namespace qoru
