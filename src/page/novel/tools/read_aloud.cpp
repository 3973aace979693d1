/*
 * Reads the open book aloud as a detached coroutine run, which prepares the speech service, speaks
 * one chapter after another and is cancelled through the token of `ttsSession_`. A pause moves
 * `reading_` to `pausedAt_` for the next `speak`, and stopping is a pause whose place is then
 * forgotten. A single text is spoken beside the run, which waits on `aside_` before each
 * paragraph. After each wait the run checks its token, since a pause or a new run may have come
 * meanwhile.
 */
#include "page/novel/tools/read_aloud.h"

#include <QScopeGuard>

#include "database/profile.h"
#include "page/novel/novel_page_provider.h"
#include "utils/json.h"
#include "utils/log.h"
#include "utils/preformatted.h"
#include "utils/utils.h"
#include "widget/dialogs.h"

namespace qoru {
namespace {

/// A run skips this many paragraphs that fail, and ends at the next.
constexpr int kForgivenFailures = 4;

Voice currentVoice() {
    const Json stored = tryJsonDecode(Profile::instance().novelVoices().value_or(QString())).value_or(Json());
    const auto textOf = [&](const char* key) { return jsonAs<QString>(jsonMember(stored, key)).value_or(QString()); };
    return {textOf("locale"), textOf("name")};
}

// A detached run has no caller to catch its errors, so they end here; those that follow a
// cancellation are expected and stay silent.
QCoro::Task<> tellFailure(QCoro::Task<> speech, std::stop_token cancel) {
    try {
        co_await speech;
    } catch (const std::exception& error) {
        if (!cancel.stop_requested()) Utils::toast(u"朗读失败!"_s + errorText(error));
    }
}

}  // namespace

ReadAloud::ReadAloud(NovelPageProvider& reader)
    : reader_(reader),
      ttsVoices_({
          {"label", [](const Voice& voice) { return u"%1(%2)"_s.arg(voice.name, voice.locale); }},
          {"current", [](const Voice& voice) { return voice == currentVoice(); }},
      }) {
    // Nothing is spoken aside yet, and a run would otherwise wait for it without end.
    aside_.complete();
}

double ReadAloud::ttsRate() {
    return Profile::instance().novelTTSRate();
}

void ReadAloud::setTtsRate(double rate) {
    if (rate == ttsRate()) return;
    Profile::instance().setNovelTTSRate(rate);
    if (usesService_) ttsService().setSpeechRate(rate);
    emit ttsRateChanged();
}

void ReadAloud::setTtsMode(bool on) {
    reader_.setShowMenu(false);
    if (std::exchange(ttsMode_, on) != on) emit ttsModeChanged();
}

QCoro::Task<> ReadAloud::initTTS(std::stop_token cancel) {
    usesService_ = true;
    ttsService().stop();
    const WaitDialog wait(reader_.navigator());
    QList<Voice> voices = co_await unlessCancelled(ttsService().getVoices(), cancel);
    throwIfCancelled(cancel);
    voices.removeIf([](const Voice& voice) { return !voice.locale.contains(u"zh-"); });
    ttsVoices_.update({voices.crbegin(), voices.crend()});
    ttsService().setSpeechRate(ttsRate());
    ttsService().setVoice(currentVoice());
}

void ReadAloud::speak() {
    if (!reader_.spans()) return;
    const int chapter = reader_.spans()->text.index;
    // The kept place is used up here even when it does not fit. After a pause at chapter 3,
    // paragraph 12, chapter 3 goes on at 12, while chapter 4 begins at 0 and the place is gone.
    const std::optional<Spot> paused = std::exchange(pausedAt_, std::nullopt);
    const int from = paused && paused->chapter == chapter ? paused->paragraph : 0;
    ttsSession_.cancel();
    // A pause before the first paragraph is reached keeps this place.
    reading_ = Spot{chapter, from};
    detach(tellFailure(startTTs(from, ttsSession_.token()), ttsSession_.token()));
}

QCoro::Task<> ReadAloud::startTTs(int from, std::stop_token cancel) {
    // A cancelled run leaves `reading_` alone, because it may already hold the place of the run
    // that replaced it.
    const auto ended = qScopeGuard([this, cancel] {
        if (!cancel.stop_requested()) reading_.reset();
    });
    co_await initTTS(cancel);
    throwIfCancelled(cancel);
    ttsErrorCount_ = 0;
    setTtsMode(true);
    for (bool more = true; more && reader_.spans();) {
        co_await speakChapter(std::exchange(from, 0), cancel);
        throwIfCancelled(cancel);
        more = co_await reader_.switchChapter(reader_.durChapterIndex() + 1);
        throwIfCancelled(cancel);
    }
    logLine(u"朗读结束"_s);
}

QCoro::Task<> ReadAloud::speakChapter(int from, std::stop_token cancel) {
    const Spans chapter = reader_.spans();
    const ChapterText& text = chapter->text;
    // The chapter's name goes before its first paragraph, but not before the one that a pause left.
    bool isFirst = from == 0;
    for (int paragraph = from; paragraph < text.content.size(); ++paragraph) {
        const QString& content = text.content[paragraph];
        if (content.isEmpty() || PictureLine::parse(content, text.host)) continue;
        const QString spoken = Preformatted::textOf(content).value_or(content).toString();
        const QString utterance = (std::exchange(isFirst, false) ? text.name : QString()) + u'\n' + spoken;
        // Another single text may have begun during the wait, so `aside_` is looked at again.
        while (!aside_.isCompleted()) {
            co_await aside_.future();
            throwIfCancelled(cancel);
        }
        reading_ = Spot{text.index, paragraph};
        // The layout's paragraphs begin with the title.
        reader_.showVoiceAt(text.index, paragraph + 1);
        try {
            co_await ttsService().speak(utterance);
        } catch (const StateError&) {
            throw;
        } catch (const std::exception& error) {
            logLine(u"error:"_s + errorText(error));
            // Failures count over the whole run, and a paragraph that succeeds does not reset
            // them.
            if (cancel.stop_requested() || ++ttsErrorCount_ > kForgivenFailures) throw;
        }
        throwIfCancelled(cancel);
    }
}

void ReadAloud::tts(const QString& text) {
    // Set before the speech starts, so that the run stops at its next paragraph until this text
    // has ended.
    aside_ = {};
    detach(tellFailure(speakAside(text, aside_, ttsSession_.token()), ttsSession_.token()));
}

QCoro::Task<> ReadAloud::speakAside(QString text, Completer<> ended, std::stop_token cancel) {
    // Runs on failure and cancellation too, or the run would never go on. The copy ends its own
    // text's wait even if `aside_` has been replaced.
    const auto finished = qScopeGuard([ended] { ended.complete(); });
    co_await initTTS(cancel);
    if (!text.isEmpty()) co_await ttsService().speak(text);
}

void ReadAloud::pauseTTS() {
    // Without a paragraph in hand, as in a second pause, the place kept before stays.
    if (reading_) pausedAt_ = std::exchange(reading_, std::nullopt);
    // Cancelled first, so that an error from the interrupted speech is not shown.
    ttsSession_.cancel();
    if (usesService_) ttsService().stop();
}

void ReadAloud::stopTTS() {
    pauseTTS();
    pausedAt_.reset();
    setTtsMode(false);
}

void ReadAloud::showSelectVoices() {
    detach(Dialogs::showView(reader_, u"Qoru.Novel/VoiceDialog"_s));
}

void ReadAloud::chooseVoice(int row) {
    const Voice* const voice = ttsVoices_.at(row);
    if (!voice) return;
    Profile::instance().setNovelVoices(jsonEncode({{"locale", voice->locale}, {"name", voice->name}}));
    // The same rows again, so that `current` is worked out anew from the setting just stored.
    ttsVoices_.update(ttsVoices_.rows());
    pauseTTS();
    speak();
}

}  // namespace qoru
