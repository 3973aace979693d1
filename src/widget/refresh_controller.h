#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QTime>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace qoru {

enum class LoadResult { success, noMore, fail };

/// The header or the footer of a pull-to-refresh list: its state and its texts.
class RefreshIndicator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(Phase phase READ phase NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    /// It runs, or has just ended and still shows how.
    Q_PROPERTY(bool held READ isHeld NOTIFY changed)

public:
    enum class Side { header, footer };
    enum Phase { Idle, Armed, Running, Succeeded, NoMore, Failed };
    Q_ENUM(Phase)

    RefreshIndicator(Side side, QObject* parent);

    Phase phase() const { return armed_ && phase_ != Running ? Armed : phase_; }
    QString text() const;
    QString message() const;
    bool isHeld() const { return phase_ == Running || hold_.isActive(); }

    /// Whether the list is pulled far enough for a release to start a load.
    void setArmed(bool armed);

    void start();
    void finish(LoadResult result);
    void reset();

signals:
    void changed();

private:
    void setPhase(Phase phase);

    Side side_;
    Phase phase_ = Idle;
    bool armed_ = false;
    QTime updated_ = QTime::currentTime();
    QTimer hold_;
};

/// Runs the loads of a RefreshView, one at a time, and shows their results in its header and footer.
/// A page's controller has one as a member for each list.
class RefreshController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(qoru::RefreshIndicator* header READ header CONSTANT)
    Q_PROPERTY(qoru::RefreshIndicator* footer READ footer CONSTANT)
    Q_PROPERTY(bool canLoad READ canLoad CONSTANT)

public:
    /// What it throws counts as `fail` and becomes a toast.
    using Handler = std::function<QCoro::Task<LoadResult>()>;

    /// Without `onLoad` the list has no footer.
    explicit RefreshController(Handler onRefresh, Handler onLoad = {});

    RefreshIndicator* header() { return &header_; }
    RefreshIndicator* footer() { return &footer_; }
    bool canLoad() const { return bool(onLoad_); }
    bool isBusy() const;

    /// Refreshes even while a load runs, as a new keyword or filter must; that load's result is then
    /// not shown. Keeping its rows out of the list is the handler's job.
    QCoro::Task<> callRefresh();

    // What the user asks for. These do nothing while a load runs.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void load();

    /// The list is dragged beyond its end, or its start if negative, by this share of the way that arms it.
    Q_INVOKABLE void pull(qreal share);
    Q_INVOKABLE void release();

    /// A refresh, unless there has been one.
    Q_INVOKABLE void refreshOnce();

    /// A load, unless the last found no more or has only just failed: the wheel keeps turning.
    Q_INVOKABLE void loadOnScroll();

private:
    QCoro::Task<> run(Handler handler, RefreshIndicator* indicator);

    Handler onRefresh_;
    Handler onLoad_;
    RefreshIndicator header_{RefreshIndicator::Side::header, this};
    RefreshIndicator footer_{RefreshIndicator::Side::footer, this};
    int runs_ = 0;
};

}  // namespace qoru
