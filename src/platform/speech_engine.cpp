/*
 * Takes an utterance through the phases silent, waiting, sent and sounding, and ends its Completer
 * on the way back to silent. `speak` cuts off the one before and lets the settling time pass,
 * `send` hands the text to the plug-in, and the plug-in's events move the phase on. `stop` is the
 * common way back to silent, for a normal end and a failure alike. Nothing can be spoken until
 * `start` has opened the speech.
 */
#include "platform/speech_engine.h"

#include <QLibrary>

#include <algorithm>

#include "platform/plugin_path.h"
#include "utils/error.h"
#include "utils/text.h"

namespace qoru {
namespace {

/// Changes of state do not say which utterance they are about. So after one is cut off, the next waits until
/// all news of it is in.
constexpr std::chrono::milliseconds kSettling{500};
constexpr std::chrono::seconds kLongestWaitForSound{10};

/// The plug-in's entry, loaded on the first start: Qt TextToSpeech is nothing the program needs to show itself.
OpenSpeech* openSpeech() {
    // When the initialiser throws, the static stays unset, so the next start tries to load the
    // plug-in again.
    static OpenSpeech* const open = [] {
        QLibrary library(pluginPath(u"qoru_speech_plugin"_s));
        library.setLoadHints(QLibrary::PreventUnloadHint);
        const QFunctionPointer entry = library.resolve(kOpenSpeechSymbol);
        if (!entry) throw StateError(library.errorString());
        return reinterpret_cast<OpenSpeech*>(entry);
    }();
    return open;
}

}  // namespace

SpeechEngine::SpeechEngine() {
    delay_.setSingleShot(true);
    delay_.callOnTimeout(this, &SpeechEngine::send);
    unanswered_.setSingleShot(true);
    unanswered_.callOnTimeout(this, [this] { fail(std::make_exception_ptr(SpeechTimeout())); });
}

SpeechEngine::~SpeechEngine() {
    close();
}

QList<Voice> SpeechEngine::start() {
    // The exchange clears the mark as it reads it, so one failure causes one new connection;
    // otherwise the voices already read are returned.
    if (speech_ && !std::exchange(failed_, false)) return voices_;
    stop();
    close();
    QString error;
    speech_ = openSpeech()(*this, error);
    if (!speech_) throw StateError(error);
    voices_ = speech_->voices();
    return voices_;
}

void SpeechEngine::close() {
    if (speech_) std::exchange(speech_, nullptr)->dispose();
    voices_.clear();
}

void SpeechEngine::setRate(double rate) {
    if (speech_) speech_->setRate(std::clamp(2 * rate - 1, -1.0, 1.0));
}

void SpeechEngine::setVoice(const Voice& voice) {
    // A found index implies an open speech, because `close` empties the voices along with it.
    if (const qsizetype index = voices_.indexOf(voice); index >= 0) speech_->setVoice(index);
}

void SpeechEngine::speak(const QString& text, const Completer<>& ended) {
    stop();
    if (!speech_ || text.isEmpty()) return ended.complete();
    text_ = text;
    ended_ = ended;
    phase_ = Phase::waiting;
    // Zero once the settling time is over. For a text that comes 200 ms after the last cut-off, it
    // is the remaining 300 ms.
    delay_.start(int(settled_.remainingTime()));
}

void SpeechEngine::send() {
    phase_ = Phase::sent;
    unanswered_.start(kLongestWaitForSound);
    speech_->say(text_);
}

void SpeechEngine::onState(SpeechState state) {
    // A `ready` that arrives while the phase is still `sent` is ignored, since only sound that has
    // begun can end.
    if (phase_ == Phase::sent && state == SpeechState::speaking) {
        phase_ = Phase::sounding;
        unanswered_.stop();
    } else if (phase_ == Phase::sounding && state == SpeechState::ready) {
        // Set before `stop`, which then neither stops the service nor starts a settling time.
        phase_ = Phase::silent;
        failed_ = false;
        stop();
    }
}

void SpeechEngine::onError(const QString& reason) {
    fail(std::make_exception_ptr(Error(reason)));
}

void SpeechEngine::fail(const std::exception_ptr& error) {
    // Before `sent` the service has no text of ours, so an error then fails no utterance.
    if (phase_ < Phase::sent) return;
    failed_ = true;
    // Has to precede `stop`, which would otherwise complete the utterance as a success.
    ended_.fail(error);
    stop();
}

void SpeechEngine::stop() {
    ended_.complete();
    delay_.stop();
    unanswered_.stop();
    // A text that was still waiting never reached the service, so there is nothing to stop or let
    // settle there.
    if (std::exchange(phase_, Phase::silent) < Phase::sent) return;
    speech_->stop();
    settled_.setRemainingTime(kSettling);
}

}  // namespace qoru
