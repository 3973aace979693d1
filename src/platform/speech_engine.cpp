#include "platform/speech_engine.h"

#include <algorithm>

#include "utils/error.h"
#include "utils/text.h"

namespace qoru {
namespace {

/// Changes of state do not say which utterance they are about. So after one is cut off, the next waits until
/// all news of it is in.
constexpr std::chrono::milliseconds kSettling{500};
constexpr std::chrono::seconds kLongestWaitForSound{10};
constexpr QStringView kMandarin = u"zh-CN";

QString localeOf(const QVoice& voice) {
    const QLocale locale = voice.locale();
    if (locale.language() == QLocale::Cantonese) return u"zh-HK"_s;
    // Qt does not know Mandarin by its own code, "cmn", and gives such a voice the C locale.
    if (voice.name().contains(u"Mandarin", Qt::CaseInsensitive)) return kMandarin.toString();
    return locale.name().replace(u'_', u'-');
}

/// eSpeak lists each voice a hundred times more, as "voice+timbre".
bool isVariant(const QVoice& voice) {
    return voice.name().contains(u'+');
}

}  // namespace

SpeechEngine::SpeechEngine() {
    delay_.setSingleShot(true);
    delay_.callOnTimeout(this, &SpeechEngine::send);
    unanswered_.setSingleShot(true);
    unanswered_.callOnTimeout(this, [this] { fail(std::make_exception_ptr(SpeechTimeout())); });
}

QList<Voice> SpeechEngine::start() {
    if (speech_ && !std::exchange(failed_, false)) return voices_;
    stop();
    speech_.reset();
    voices_.clear();
    nativeVoices_.clear();
    auto speech = std::make_unique<QTextToSpeech>();
    if (speech->state() == QTextToSpeech::Error) throw StateError(u"没有可用的语音服务"_s);
    speech_ = std::move(speech);
    readVoices();
    connect(speech_.get(), &QTextToSpeech::stateChanged, this, &SpeechEngine::follow);
    connect(speech_.get(), &QTextToSpeech::errorOccurred, this,
            [this](QTextToSpeech::ErrorReason, const QString& text) { fail(std::make_exception_ptr(Error(text))); });
    return voices_;
}

void SpeechEngine::readVoices() {
    const QVoice initial = speech_->voice();
    for (const QLocale& locale : speech_->availableLocales()) {
        speech_->setLocale(locale);
        for (const QVoice& voice : speech_->availableVoices()) {
            if (isVariant(voice)) continue;
            voices_.append({localeOf(voice), voice.name()});
            nativeVoices_.append(voice);
        }
    }
    // A voice of another language spells Chinese text out as unknown letters, or skips it.
    const auto mandarin = std::ranges::find(std::as_const(voices_), kMandarin, &Voice::locale);
    const bool keeps = mandarin == voices_.cend() || localeOf(initial).startsWith(u"zh-");
    speech_->setVoice(keeps ? initial : nativeVoices_.at(mandarin - voices_.cbegin()));
}

void SpeechEngine::setRate(double rate) {
    if (speech_) speech_->setRate(std::clamp(2 * rate - 1, -1.0, 1.0));
}

void SpeechEngine::setVoice(const Voice& voice) {
    if (const qsizetype index = voices_.indexOf(voice); index >= 0) speech_->setVoice(nativeVoices_.at(index));
}

void SpeechEngine::speak(const QString& text, const Completer<>& ended) {
    stop();
    if (!speech_ || text.isEmpty()) return ended.complete();
    text_ = text;
    ended_ = ended;
    phase_ = Phase::waiting;
    delay_.start(int(settled_.remainingTime()));
}

void SpeechEngine::send() {
    phase_ = Phase::sent;
    unanswered_.start(kLongestWaitForSound);
    speech_->say(text_);
}

void SpeechEngine::follow(QTextToSpeech::State state) {
    if (phase_ == Phase::sent && state == QTextToSpeech::Speaking) {
        phase_ = Phase::sounding;
        unanswered_.stop();
    } else if (phase_ == Phase::sounding && state == QTextToSpeech::Ready) {
        phase_ = Phase::silent;
        failed_ = false;
        stop();
    }
}

void SpeechEngine::fail(const std::exception_ptr& error) {
    if (phase_ < Phase::sent) return;
    failed_ = true;
    ended_.fail(error);
    stop();
}

void SpeechEngine::stop() {
    ended_.complete();
    delay_.stop();
    unanswered_.stop();
    if (std::exchange(phase_, Phase::silent) < Phase::sent) return;
    speech_->stop();
    settled_.setRemainingTime(kSettling);
}

}  // namespace qoru
