// The speech plug-in: Qt TextToSpeech behind the contract of platform/speech_plugin.h.

#include <QRegularExpression>
#include <QTextToSpeech>

#include <algorithm>
#include <functional>

#include "platform/speech_plugin.h"

using namespace qoru;
using namespace Qt::StringLiterals;

namespace {

constexpr QStringView kMandarin = u"zh-CN";

/// Qt does not know Mandarin by its own code, "cmn", and gives such a voice the C locale, so its name is all
/// there is to go by. eSpeak has called it "Mandarin", "Chinese (Mandarin, latin as English)" and plain "cmn"
/// over the years; other engines use the Chinese words.
bool namesMandarin(const QString& name) {
    static const QRegularExpression mandarin(uR"(mandarin|putonghua|\bcmn\b|普通话|普通話|国语|國語|华语|華語)"_s,
                                             QRegularExpression::CaseInsensitiveOption);
    return name.contains(mandarin);
}

QString localeOf(const QVoice& voice) {
    const QLocale locale = voice.locale();
    if (locale.language() == QLocale::Cantonese) return u"zh-HK"_s;
    if (locale.language() != QLocale::Chinese && namesMandarin(voice.name())) return kMandarin.toString();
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

    /// False when the desktop has no service, or one without a voice.
    bool open() {
        // The engine of speech-dispatcher starts in its error state when the default locale, the program's
        // zh_CN, has no voice of its own, as under eSpeak, which files Mandarin under "cmn". It speaks all the
        // same once a voice is set: only a service that cannot be reached is of no use.
        if (speech_.errorReason() == QTextToSpeech::ErrorReason::Initialization) return false;
        readVoices();
        if (voices_.isEmpty()) return false;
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
        if (!voices_.isEmpty()) speech_.setVoice(nativeVoices_.at(defaultVoice(initial)));
    }

    /// A voice of another language spells Chinese text out as unknown letters, or skips it. So Mandarin, unless
    /// the engine's own voice speaks Chinese already; without Mandarin, the engine's own. An engine that had none
    /// for the program's locale gets that of the system's language, or else its first.
    qsizetype defaultVoice(const QVoice& initial) const {
        const qsizetype own = nativeVoices_.indexOf(initial);
        const qsizetype mandarin = indexWhere([](const Voice& voice) { return voice.locale == kMandarin; });
        if (own >= 0 && (mandarin < 0 || voices_.at(own).locale.startsWith(u"zh-"))) return own;
        if (mandarin >= 0) return mandarin;
        const QString language = QLocale::languageToCode(QLocale::system().language());
        const qsizetype system =
            indexWhere([&](const Voice& voice) { return voice.locale.section(u'-', 0, 0) == language; });
        return std::max<qsizetype>(system, 0);
    }

    qsizetype indexWhere(const std::function<bool(const Voice&)>& test) const {
        const auto found = std::ranges::find_if(voices_, test);
        return found == voices_.cend() ? -1 : found - voices_.cbegin();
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
