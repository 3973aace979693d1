// The speech plug-in: Qt TextToSpeech behind the contract of platform/speech_plugin.h.

#include <QTextToSpeech>

#include <algorithm>

#include "platform/speech_plugin.h"

using namespace qoru;
using namespace Qt::StringLiterals;

namespace {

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

SpeechState stateOf(QTextToSpeech::State state) {
    switch (state) {
    case QTextToSpeech::Ready: return SpeechState::ready;
    case QTextToSpeech::Speaking: return SpeechState::speaking;
    case QTextToSpeech::Paused: return SpeechState::paused;
    case QTextToSpeech::Error: return SpeechState::error;
    }
    return SpeechState::error;
}

class Speech final : public NativeSpeech {
public:
    explicit Speech(SpeechListener& listener) : listener_(listener) {}

    /// False when the desktop has no service.
    bool open() {
        if (speech_.state() == QTextToSpeech::Error) return false;
        readVoices();
        QObject::connect(&speech_, &QTextToSpeech::stateChanged, &speech_,
                         [this](QTextToSpeech::State state) { listener_.onState(stateOf(state)); });
        QObject::connect(&speech_, &QTextToSpeech::errorOccurred, &speech_,
                         [this](QTextToSpeech::ErrorReason, const QString& text) { listener_.onError(text); });
        return true;
    }

    QList<Voice> voices() const override { return voices_; }

    void setVoice(qsizetype index) override {
        if (index >= 0 && index < nativeVoices_.size()) speech_.setVoice(nativeVoices_.at(index));
    }

    void setRate(double rate) override { speech_.setRate(rate); }
    void say(const QString& text) override { speech_.say(text); }
    void stop() override { speech_.stop(); }
    void dispose() override { delete this; }

private:
    ~Speech() = default;

    void readVoices() {
        const QVoice initial = speech_.voice();
        for (const QLocale& locale : speech_.availableLocales()) {
            speech_.setLocale(locale);
            for (const QVoice& voice : speech_.availableVoices()) {
                if (isVariant(voice)) continue;
                voices_.append({localeOf(voice), voice.name()});
                nativeVoices_.append(voice);
            }
        }
        // A voice of another language spells Chinese text out as unknown letters, or skips it.
        const auto mandarin = std::ranges::find(std::as_const(voices_), kMandarin, &Voice::locale);
        const bool keeps = mandarin == voices_.cend() || localeOf(initial).startsWith(u"zh-");
        speech_.setVoice(keeps ? initial : nativeVoices_.at(mandarin - voices_.cbegin()));
    }

    SpeechListener& listener_;
    QTextToSpeech speech_;
    QList<Voice> voices_;
    QList<QVoice> nativeVoices_;  ///< In the order of `voices_`.
};

NativeSpeech* openSpeech(SpeechListener& listener, QString& error) {
    auto* const speech = new Speech(listener);
    if (speech->open()) return speech;
    speech->dispose();
    error = u"没有可用的语音服务"_s;
    return nullptr;
}

}  // namespace

extern "C" Q_DECL_EXPORT OpenSpeech qoruOpenSpeech;

NativeSpeech* qoruOpenSpeech(SpeechListener& listener, QString& error) {
    return openSpeech(listener, error);
}
