#pragma once

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <deque>
#include <optional>
#include <vector>

namespace qoru {

/// What the toast overlay shows: the messages of Utils::toast one after the other, each for as long as
/// Toasts::showingTime gives it, with a short pause between two so that the eye sees a new one come.
///
/// A message that is in view or waiting already is counted there, "(×3)", and not shown again. At most
/// kMostWaiting wait on their own: a burst beyond that, such as the failures of an update check of two
/// thousand favorites, is summed up in one message that lists the first few and counts the rest.
class ToastQueue : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The message in view, or the one that is fading out; empty before the first.
    Q_PROPERTY(QString text READ text NOTIFY changed FINAL)
    /// False while the overlay is to fade out or stay hidden.
    Q_PROPERTY(bool showing READ isShowing NOTIFY changed FINAL)

public:
    static constexpr int kMostWaiting = 3;
    static constexpr int kSummedLines = 5;
    static constexpr int kPauseMilliseconds = 300;  ///< Longer than the overlay's fade.

    /// Takes the messages of Toasts::instance().
    explicit ToastQueue(QObject* parent = nullptr);

    void post(const QString& message);

    QString text() const { return text_; }
    bool isShowing() const { return showing_; }
    /// Neither a message nor the pause after one is under way: a message posted now shows at once.
    bool isIdle() const { return !timer_.isActive(); }
    /// Those that wait, a summary counting as one.
    int waiting() const { return int(waiting_.size()); }
    /// How long the present state lasts, in milliseconds: the message's time, or the pause after it.
    int interval() const { return timer_.interval(); }

    /// The present state has had its time: the message in view fades out, or after the pause the next comes.
    /// The timer calls it; a test may call it in place of waiting.
    void advance();

signals:
    void changed();

private:
    struct Line {
        QString message;
        int count = 1;
    };

    /// One message, or a summary of many.
    struct Entry {
        std::vector<Line> lines;  ///< A summary lists the first kSummedLines.
        int total = 1;
        bool isSummary = false;

        QString text() const;
    };

    static bool countRepeat(Entry& entry, const QString& message);
    void sumUp(const QString& message);
    void show(Entry entry);

    std::optional<Entry> inView_;
    std::deque<Entry> waiting_;
    QString text_;
    bool showing_ = false;
    QTimer timer_;
};

}  // namespace qoru
