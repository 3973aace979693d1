#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include "platform/voice.h"

namespace qoru {

/// Turns text into speech, one utterance at a time. For the UI thread; no call blocks.
class SpeechService {
public:
    virtual ~SpeechService() = default;

    /// Starts the service, which can take seconds the first time. It must have succeeded before anything is
    /// spoken. Throws StateError when there is no service; a later call tries again.
    virtual QCoro::Task<QList<Voice>> getVoices() = 0;

    /// From 0 to 1, with the usual pace at 0.5.
    virtual void setSpeechRate(double rate) = 0;

    /// One that the service does not have is ignored.
    virtual void setVoice(const Voice& voice) = 0;

    /// Ends when the text has been spoken, or is cut off by `stop` or by another text. Throws StateError when
    /// the service does not answer, and Error when only this text failed.
    virtual QCoro::Task<> speak(const QString& text) = 0;

    virtual void stop() = 0;
};

/// The one service of the process. Nothing of the desktop's is loaded before its first `getVoices`.
SpeechService& ttsService();

/// Puts another in its place, which stays the caller's; null brings the desktop's back.
void setTtsService(SpeechService* service);

}  // namespace qoru
