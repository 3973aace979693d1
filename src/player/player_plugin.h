#pragma once

#include <QByteArrayList>
#include <QImage>
#include <QString>

#include <chrono>

// The contract between the program and the player plug-in. No call throws. Apart from PrepareStream, every
// call and event is on the UI thread and none waits.

namespace qoru {

struct StreamRequest {
    QString url;
    QString audioUrl;        ///< A separate audio track; empty for none.
    QByteArrayList headers;  ///< Each as "Name: value". They go with every request of both tracks.
    bool video = false;      ///< Whether pictures are decoded.
    bool nullAudio = false;  ///< Keeps time without a sound device.
};

/// Hears the events of one stream. None follows `onEnded` or `onFailed`.
class StreamListener {
public:
    /// The stream stands paused at its start.
    virtual void onLoaded() = 0;

    /// Comes before `onLoaded` if it is known by then, and whenever it is known better.
    virtual void onDuration(std::chrono::milliseconds duration) = 0;
    virtual void onPosition(std::chrono::milliseconds position) = 0;
    virtual void onBuffering(bool buffering) = 0;
    virtual void onFrame(const QImage& frame) = 0;
    virtual void onEnded() = 0;
    virtual void onFailed(const QString& reason) = 0;

protected:
    ~StreamListener() = default;
};

/// One stream of the plug-in, which owns it: it lives until `dispose`.
class NativeStream {
public:
    virtual void setPaused(bool paused) = 0;
    virtual void setSpeed(double speed) = 0;
    virtual void seek(std::chrono::milliseconds position) = 0;

    /// Frames are scaled down to fit this many pixels.
    virtual void setFrameLimit(QSize limit) = 0;

    /// No event follows. It may be called from within one.
    virtual void dispose() = 0;

protected:
    ~NativeStream() = default;
};

/// On failure it gives null and says why in `error`. The caller sees
/// to it that the request's addresses are on the network, the plug-in that all they lead to are.
using OpenStream = NativeStream*(const StreamRequest& request, StreamListener& listener, QString& error);

/// The plug-in's one exported function, to be called before each stream. It waits a moment for the
/// streams that were disposed to end.
using PrepareStream = OpenStream*();
inline constexpr const char* kPrepareStreamSymbol = "qoruPrepareStream";

}  // namespace qoru
