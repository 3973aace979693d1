#pragma once

#include <QtQml/qqmlregistration.h>

#include "platform/speech.h"
#include "utils/cancellation.h"
#include "widget/list_model.h"

namespace qoru {

class NovelPageProvider;

/// Speaks the book paragraph by paragraph and chapter after chapter, or one text of it.
class ReadAloud : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    /// From the start of a run until `stopTTS`, also when the run has ended by itself.
    Q_PROPERTY(bool ttsMode READ ttsMode NOTIFY ttsModeChanged)
    Q_PROPERTY(double ttsRate READ ttsRate WRITE setTtsRate NOTIFY ttsRateChanged)
    /// The Chinese ones, with the roles `label` and `current`.
    Q_PROPERTY(QAbstractListModel* voices READ voices CONSTANT)

public:
    explicit ReadAloud(NovelPageProvider& reader);

    bool ttsMode() const { return ttsMode_; }
    static double ttsRate();
    void setTtsRate(double rate);
    QAbstractListModel* voices() { return &ttsVoices_; }

    /// Goes on from the paragraph where a pause left the current chapter, or else begins at the chapter's
    /// start, in place of any run in progress. The page shows each paragraph as it is read, in every mode.
    Q_INVOKABLE void speak();
    /// Ends the run but not the mode, and keeps its paragraph for the next `speak`.
    Q_INVOKABLE void pauseTTS();
    Q_INVOKABLE void stopTTS();
    Q_INVOKABLE void showSelectVoices();
    /// Stores the voice, and reads the paragraph in hand again with it.
    Q_INVOKABLE void chooseVoice(int row);

    /// Speaks one text. A run in progress gives way, and goes on afterwards with its next paragraph.
    void tts(const QString& text);

signals:
    void ttsModeChanged();
    void ttsRateChanged();

private:
    /// A paragraph of a chapter as it was loaded, its title not counted.
    struct Spot {
        int chapter = 0;
        int paragraph = 0;
    };

    void setTtsMode(bool on);
    QCoro::Task<> initTTS(std::stop_token cancel);
    QCoro::Task<> startTTs(int from, std::stop_token cancel);
    QCoro::Task<> speakChapter(int from, std::stop_token cancel);
    QCoro::Task<> speakAside(QString text, Completer<> ended, std::stop_token cancel);

    NovelPageProvider& reader_;
    ListModel<Voice> ttsVoices_;
    Canceller ttsSession_;
    Completer<> aside_;            ///< Completed except while a single text is spoken.
    std::optional<Spot> reading_;  ///< That of the run in progress.
    std::optional<Spot> pausedAt_;
    bool usesService_ = false;
    bool ttsMode_ = false;
    int ttsErrorCount_ = 0;
};

}  // namespace qoru
