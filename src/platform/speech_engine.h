#pragma once

#include <QDeadlineTimer>
#include <QTimer>

#include "platform/speech.h"
#include "platform/speech_plugin.h"
#include "utils/async.h"
#include "utils/error.h"

namespace qoru {

struct SpeechTimeout : StateError {
    SpeechTimeout() : StateError(QStringLiteral("语音服务没有响应")) {}
};

/// The speech plug-in with an end for every utterance. Its calls block on the desktop's service, so it lives on
/// a thread of its own. They mean what those of SpeechService do, and all but `start` do nothing before that.
class SpeechEngine : public QObject, private SpeechListener {
public:
    SpeechEngine();
    ~SpeechEngine() override;
    Q_DISABLE_COPY_MOVE(SpeechEngine)

    QList<Voice> start();
    void setRate(double rate);
    void setVoice(const Voice& voice);
    void speak(const QString& text, const Completer<>& ended);
    void stop();

private:
    enum class Phase { silent, waiting, sent, sounding };

    void onState(SpeechState state) override;
    void onError(const QString& reason) override;
    void close();
    void send();
    void fail(const std::exception_ptr& error);

    NativeSpeech* speech_ = nullptr;
    QList<Voice> voices_;
    Phase phase_ = Phase::silent;
    bool failed_ = false;  ///< The last utterance did, so the service may be gone and `start` connects anew.
    QString text_;
    Completer<> ended_;
    QDeadlineTimer settled_;
    QTimer delay_{this};
    QTimer unanswered_{this};
};

}  // namespace qoru
