#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>

#include <random>

#include "flaky_site.h"
#include "options.h"
#include "support/running_app.h"

namespace qoru::monkey {

/// Sends random real input to the running program: clicks and right clicks, mostly on what can be
/// clicked, drags, the wheel, keys, text in fields and new window sizes. Esc comes the more often the
/// longer it stays on one page, so that it gets around. Every input is reported before it is sent.
class Monkey {
public:
    Monkey(RunningApp& app, FlakySite& site, const Options& options);

    /// Until the count or the time is reached, or, unless told to keep going, something fails.
    void run();

    qint64 sent() const { return sent_; }

    /// Where it has been, how often, and which of the places that matter it never reached.
    QStringList coverage() const;

private:
    void step();
    void look();
    void pace();

    void clickControl(Qt::MouseButton button);
    void clickTab();
    void clickPoint(Qt::MouseButton button);
    void doubleClick();
    void drag();
    void wheel();
    void pressKey();
    void escape();
    void typeText();
    void resize();
    void putBackRules();

    void send(const QString& text);
    void fail(const QString& kind, const QString& text);

    QList<QQuickItem*> controls() const;
    QPoint pointIn(const QQuickItem& item);
    QPoint anyPoint();
    bool isTyping() const;
    QString place() const;

    int between(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }
    bool chance(double share) { return std::uniform_real_distribution(0.0, 1.0)(random_) < share; }
    template <typename T>
    const T& anyOf(const QList<T>& items) {
        return items[between(0, int(items.size()) - 1)];
    }

    RunningApp& app_;
    FlakySite& site_;
    Options options_;
    std::mt19937_64 random_;
    QElapsedTimer clock_;
    qint64 sent_ = 0;
    int shots_ = 0;

    QString place_;
    const PageController* top_ = nullptr;
    size_t depth_ = 0;
    int stepsHere_ = 0;
    int escapesHere_ = 0;
    QHash<QString, int> visits_;
    int arrivals_ = 0;
};

}  // namespace qoru::monkey
