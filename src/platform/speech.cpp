/*
 * Puts a speech engine on a thread of its own behind the SpeechService interface. Calls travel as
 * closures through a queue that lives on that thread, and results come back through a Completer
 * that a timer on the application's thread can fail. The desktop's service is made when it is
 * first asked for, and a replacement takes precedence over it.
 */
#include "platform/speech.h"

#include <QCoreApplication>
#include <QThread>

#include "platform/speech_engine.h"
#include "utils/call_queue.h"

namespace qoru {
namespace {

/// The program ends without an engine that is still starting.
constexpr std::chrono::milliseconds kExitPatience{300};

// A service that has lost its sound device never ends an utterance, and then blocks the engine's thread.
constexpr std::chrono::seconds kLongestStart{45};
constexpr std::chrono::seconds kLongestPause{15};
constexpr std::chrono::seconds kLongestCharacter{1};

template <typename T>
QCoro::Task<T> withinLimit(Completer<T> outcome, std::chrono::milliseconds limit) {
    // Nothing cancels this timer, so it also fires after an outcome that has already ended.
    QTimer::singleShot(limit, qApp, [outcome] { outcome.fail(SpeechTimeout()); });
    return outcome.future();
}

/// Hands each call to the engine's thread.
class DesktopSpeech : public SpeechService {
public:
    DesktopSpeech() {
        engine_->moveToThread(thread_);
        calls_->moveToThread(thread_);
        // Deletes deferred at `finished` still run on the ending thread, so the engine disposes of
        // its speech on the thread that opened it.
        QObject::connect(thread_, &QThread::finished, calls_, &QObject::deleteLater);
        QObject::connect(thread_, &QThread::finished, engine_, &QObject::deleteLater);
        thread_->start();
    }

    ~DesktopSpeech() override {
        // The quit is a queued call too, so an engine blocked in a call holds it up. When the wait
        // runs out, the thread object is left alone, because destroying a running QThread aborts
        // the program.
        post([](SpeechEngine& engine) {
            engine.stop();
            engine.thread()->quit();
        });
        if (thread_->wait(kExitPatience)) delete thread_;
    }

    Q_DISABLE_COPY_MOVE(DesktopSpeech)

    QCoro::Task<QList<Voice>> getVoices() override {
        const Completer<QList<Voice>> voices;
        post([voices](SpeechEngine& engine) { voices.completeWith([&] { return engine.start(); }); });
        return withinLimit(voices, kLongestStart);
    }

    void setSpeechRate(double rate) override {
        post([rate](SpeechEngine& engine) { engine.setRate(rate); });
    }

    void setVoice(const Voice& voice) override {
        post([voice](SpeechEngine& engine) { engine.setVoice(voice); });
    }

    QCoro::Task<> speak(const QString& text) override {
        const Completer<> ended;
        post([text, ended](SpeechEngine& engine) { engine.speak(text, ended); });
        // A text of 20 characters may take 15 + 20 = 35 seconds.
        return withinLimit(ended, kLongestPause + kLongestCharacter * text.size());
    }

    void stop() override { post(&SpeechEngine::stop); }

private:
    void post(const std::function<void(SpeechEngine&)>& call) {
        // The closure takes the engine's pointer, not `this`, since it may run after the
        // DesktopSpeech has gone.
        calls_->post([call, engine = engine_] { call(*engine); });
    }

    QThread* thread_ = new QThread;
    SpeechEngine* engine_ = new SpeechEngine;
    CallQueue* calls_ = new CallQueue;  ///< On the engine's thread.
};

SpeechService* replacement = nullptr;
DesktopSpeech* desktop = nullptr;

}  // namespace

SpeechService& ttsService() {
    if (replacement) return *replacement;
    if (!desktop) {
        desktop = new DesktopSpeech;
        // Runs while the application object is being destroyed, ahead of the destruction of
        // statics.
        qAddPostRoutine([] { delete std::exchange(desktop, nullptr); });
    }
    return *desktop;
}

void setTtsService(SpeechService* service) {
    replacement = service;
}

}  // namespace qoru
