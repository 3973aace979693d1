// The desktop's own speech service. This program is apart from the other tools' tests because its stacks are
// unwound the slow way, which the leak checker needs in order to name libspeechd's frames.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <cmath>
#include <csignal>

#include "support/page_window.h"
#include "tools_fixture.h"

namespace qoru {
namespace {

void writeFile(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    ASSERT_TRUE(file.commit());
}

/// A speech-dispatcher of the test's own, started on the first request as on a desktop, with eSpeak NG as its
/// voice and its sound written to a file through ALSA rather than to a sound card.
class CapturedSpeechDispatcher {
public:
    CapturedSpeechDispatcher() {
        qunsetenv("SPEECHD_ADDRESS");
        qunsetenv("SPEECHD_CMD");
        writeFile(home_ + u"/.asoundrc"_s,
                  uR"(pcm.!default {
    type file
    slave.pcm "null"
    file "%1"
    format "raw"
}
)"_s.arg(sound()));
        writeFile(home_ + u"/.config/speech-dispatcher/speechd.conf"_s,
                  uR"(LogLevel 5
LogDir "%1"
AudioOutputMethod "alsa"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
)"_s.arg(home_));
    }

    ~CapturedSpeechDispatcher() {
        // It would stay a few seconds after its last client, in a home that is gone by then.
        QFile pidFile(home_ + u"/speech-dispatcher/pid/speech-dispatcher.pid"_s);
        if (pidFile.open(QIODevice::ReadOnly)) {
            if (const int pid = pidFile.readAll().trimmed().toInt(); pid > 0) ::kill(pid, SIGTERM);
        }
    }

    Q_DISABLE_COPY_MOVE(CapturedSpeechDispatcher)

    QString sound() const { return home_ + u"/speech.raw"_s; }

    /// The last voice that the service was told to take.
    QString voice() const {
        static const QRegularExpression command(uR"(\|SET SELF SYNTHESIS_VOICE ([^\r\n]*))"_s);
        QString voice;
        for (const QRegularExpressionMatch& match : command.globalMatch(log())) voice = match.captured(1);
        return voice;
    }

    /// How often it was told to stop speaking.
    qsizetype cancels() const { return log().count(u"|CANCEL"_s); }

    /// Of what has been heard so far, as 16-bit samples: the root mean square, and the count.
    std::pair<double, qsizetype> loudness() const {
        QFile file(sound());
        if (!file.open(QIODevice::ReadOnly)) return {0, 0};
        const QByteArray bytes = file.readAll();
        const qsizetype count = bytes.size() / 2;
        double sum = 0;
        for (qsizetype i = 0; i < count; ++i) {
            const auto sample = qint16(quint8(bytes[2 * i]) | quint8(bytes[2 * i + 1]) << 8);
            sum += double(sample) * sample;
        }
        return {count ? std::sqrt(sum / double(count)) : 0, count};
    }

private:
    QString log() const {
        QFile file(home_ + u"/speech-dispatcher.log"_s);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QString home_ = QDir::homePath();
};

class DesktopSpeech : public ToolsTest {
protected:
    void SetUp() override {
        ToolsTest::SetUp();
        setTtsService(nullptr);
    }

    void TearDown() override {
        await(navigator.closeAll());
        ToolsTest::TearDown();
    }

    Navigator navigator{routes()};
};

TEST_F(DesktopSpeech, ReadingAloudSaysWhenNobodyAnswers) {
    qputenv("SPEECHD_ADDRESS", "unix_socket:/nonexistent/speech");
    qputenv("SPEECHD_CMD", "/bin/false");
    open(navigator, PageSwitch::none);
    reader->readAloud()->speak();
    EXPECT_TRUE(toasted("朗读失败!没有可用的语音服务"));
    EXPECT_FALSE(reader->readAloud()->ttsMode());
}

// The program's locale, zh_CN, is one that eSpeak has no voice of, as it names Mandarin "cmn". The service
// must be taken all the same, and speak Mandarin. This comes after the test above: the service, once open,
// stays open for the process.
TEST_F(DesktopSpeech, ReadsAloudInMandarinThroughSpeechDispatcher) {
    ASSERT_EQ(QLocale().name(), "zh_CN");
    const CapturedSpeechDispatcher dispatcher;
    PageWindow window(routes());
    window.resize(400, 720);
    // In scroll mode, where a new reader starts.
    ReaderTest::open(window.navigator, PageSwitch::scroll);
    window.press(Qt::Key_Space);
    window.click("朗读");
    ASSERT_TRUE(waitUntil([&] { return reader->readAloud()->ttsMode() || !toasts.messages.isEmpty(); }));
    ASSERT_TRUE(reader->readAloud()->ttsMode()) << toasts.messages.join(u'\n');

    // A second of eSpeak's 22,050 samples a second, well above silence, whose root mean square is 0.
    constexpr double kQuiet = 300;
    constexpr qsizetype kSecond = 22050;
    const auto hearsMore = [&](qsizetype samples) {
        return waitUntil([&] {
            const auto [loudness, count] = dispatcher.loudness();
            return count > samples + kSecond && loudness > kQuiet;
        });
    };
    EXPECT_TRUE(hearsMore(0)) << "rms, samples: " << dispatcher.loudness().first << ", "
                              << dispatcher.loudness().second;
    EXPECT_TRUE(dispatcher.voice().contains(u"Mandarin"_s)) << dispatcher.voice();

    window.press(Qt::Key_Space);
    window.drag("rateSlider", {-80, 0});
    EXPECT_LT(Profile::instance().novelTTSRate(), 0.5);
    window.screenshots("speech-aloud-bar");
    window.click("发音");
    const QString mandarin = u"Chinese (Mandarin, latin as Pinyin)(zh-CN)"_s;
    ASSERT_TRUE(window.sees(mandarin));
    window.screenshots("speech-voices");
    const qsizetype before = dispatcher.loudness().second;
    window.click(mandarin);
    // The sound of the voice before may still be coming in when the new one is set.
    EXPECT_TRUE(waitUntil([&] { return dispatcher.voice() == u"Chinese (Mandarin, latin as Pinyin)"_s; }))
        << dispatcher.voice();
    EXPECT_TRUE(hearsMore(before));
    window.press(Qt::Key_Escape);

    window.press(Qt::Key_Space);
    window.click("暂停");
    EXPECT_TRUE(waitUntil([&] { return dispatcher.cancels() > 0; }));
    window.click("朗读");
    EXPECT_TRUE(hearsMore(dispatcher.loudness().second));
    window.press(Qt::Key_Space);
    window.click("退出朗读模式");
    EXPECT_FALSE(reader->readAloud()->ttsMode());
    EXPECT_TRUE(toasts.messages.filter(u"朗读失败"_s).isEmpty()) << toasts.messages.join(u'\n');
    await(window.navigator.closeAll());
}

}  // namespace
}  // namespace qoru
