/*
 * Puts a scripted service behind setTtsService, so that a test decides when an utterance ends or
 * fails. speak() records the text and hands out a future that stays open until the test, stop() or
 * the next speak() completes it. The fixture owns one such service, which is therefore installed
 * before a test body runs and taken out with the fixture.
 */
#pragma once

#include "platform/speech.h"
#include "reader_fixture.h"

namespace qoru {

/// The speech service while it lives. An utterance lasts until the test ends it.
class ScriptedSpeech : public SpeechService {
public:
    ScriptedSpeech() { setTtsService(this); }
    ~ScriptedSpeech() override { setTtsService(nullptr); }
    Q_DISABLE_COPY_MOVE(ScriptedSpeech)

    QCoro::Task<QList<Voice>> getVoices() override { co_return QList(voices); }
    void setSpeechRate(double value) override { rate = value; }
    void setVoice(const Voice& value) override { voice = value; }
    void stop() override { utterance.complete(); }

    QCoro::Task<> speak(const QString& text) override {
        // The member is replaced before the old utterance completes, so code that resumes on the
        // completion already finds the new one.
        std::exchange(utterance, {}).complete();
        spoken.append(text);
        return utterance.future();
    }

    // Before the first speak() the completer is open too, hence the look at spoken.
    bool isSpeaking() const { return !spoken.isEmpty() && !utterance.isCompleted(); }

    /// Waits until something is being spoken.
    QString heard() const {
        return waitUntil([this] { return isSpeaking(); }) ? spoken.last() : QString();
    }

    /// Lets what is being spoken come to its end.
    QString hearOut() const {
        QString text = heard();
        utterance.complete();
        return text;
    }

    QList<Voice> voices{{"zh-CN", "小云"}, {"en-GB", "Ann"}, {"zh-HK", "阿明"}};
    QStringList spoken;
    Completer<> utterance;
    double rate = -1;
    Voice voice;
};

class ToolsTest : public ReaderTest {
protected:
    static std::vector<Route> routes() { return stubRoutes({u"/novelContentFilterView"_s}, ReaderTest::routes()); }

    bool toasted(const QString& start) const {
        // Only the newest toast is compared, so a later one hides the one sought.
        return waitUntil([&] { return !toasts.messages.isEmpty() && toasts.messages.last().startsWith(start); });
    }

    const std::vector<BookMarkItem>& bookmarks() const { return reader->bookmarks()->items()->rows(); }

    ScriptedSpeech speech;
};

}  // namespace qoru
