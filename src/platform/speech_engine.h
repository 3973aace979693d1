#pragma once

#include <QDeadlineTimer>
#include <QTextToSpeech>
#include <QTimer>

#include "platform/speech.h"
#include "utils/async.h"
#include "utils/error.h"

namespace qoru {

struct SpeechTimeout : StateError {
    SpeechTimeout() : StateError(QStringLiteral("语音服务没有响应")) {}
};

/// Qt TextToSpeech with an end for every utterance. Its calls block on the desktop's service, so it lives on
/// a thread of its own. They mean what those of SpeechService do, and all but `start` do nothing before that.
class SpeechEngine : public QObject {
public:
    SpeechEngine();

    QList<Voice> start();
    void setRate(double rate);
    void setVoice(const Voice& voice);
    void speak(const QString& text, const Completer<>& ended);
    void stop();

private:
    enum class Phase { silent, waiting, sent, sounding };

    void readVoices();
    void send();
    void follow(QTextToSpeech::State state);
    void fail(const std::exception_ptr& error);

    std::unique_ptr<QTextToSpeech> speech_;
    QList<Voice> voices_;
    QList<QVoice> nativeVoices_;  ///< In the order of `voices_`.
    Phase phase_ = Phase::silent;
    bool failed_ = false;  ///< The last utterance did, so the service may be gone and `start` connects anew.
    QString text_;
    Completer<> ended_;
    QDeadlineTimer settled_;
    QTimer delay_{this};
    QTimer unanswered_{this};
};

}  // namespace qoru
