#pragma once

#include <QList>
#include <QString>

#include "platform/voice.h"

// The contract between the program and the speech plug-in, which holds Qt TextToSpeech so that the program
// loads it only when something is first read aloud. No call throws. Every call and event is on the thread
// that opened the speech.

namespace qoru {

enum class SpeechState { ready, speaking, paused, error };

/// Hears the events of the speech.
class SpeechListener {
public:
    virtual void onState(SpeechState state) = 0;
    virtual void onError(const QString& reason) = 0;

protected:
    ~SpeechListener() = default;
};

/// The desktop's speech service, which the plug-in owns until `dispose`.
class NativeSpeech {
public:
    /// Each voice once, without eSpeak's variants of it. The one chosen speaks Mandarin, unless the service's
    /// own choice speaks Chinese already or there is no Mandarin voice.
    virtual QList<Voice> voices() const = 0;

    /// By its place in `voices`.
    virtual void setVoice(qsizetype index) = 0;

    /// From -1 to 1, with the usual pace at 0.
    virtual void setRate(double rate) = 0;
    virtual void say(const QString& text) = 0;
    virtual void stop() = 0;

    /// No event follows.
    virtual void dispose() = 0;

protected:
    ~NativeSpeech() = default;
};

/// The plug-in's one exported function. On failure, when the desktop has no service, it gives null and says
/// why in `error`.
using OpenSpeech = NativeSpeech*(SpeechListener& listener, QString& error);
inline constexpr const char* kOpenSpeechSymbol = "qoruOpenSpeech";

}  // namespace qoru
