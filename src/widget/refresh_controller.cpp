/*
 * Runs refreshes and loads as coroutines and shows their course in two indicators. User requests
 * pass through isBusy() and are dropped while a run is on, but callRefresh() overtakes one. Each
 * run takes a number from runs_, and only the newest may report its result. An indicator goes from
 * running to a result, which a timer holds for a moment; being armed by a pull only masks that
 * phase.
 */
#include "widget/refresh_controller.h"

#include <QPointer>

#include "utils/utils.h"

namespace qoru {
namespace {

constexpr std::chrono::milliseconds kSuccessHold{400};
constexpr std::chrono::milliseconds kProblemHold{1200};

/// Less than the header's, because the footer is in sight before the pull begins.
constexpr qreal kFooterArmingShare = 0.5;

}  // namespace

RefreshIndicator::RefreshIndicator(Side side, QObject* parent) : QObject(parent), side_(side) {
    hold_.setSingleShot(true);
    // The footer goes on saying why the list ends.
    hold_.callOnTimeout([this] { setPhase(side_ == Side::footer && phase_ != Succeeded ? phase_ : Idle); });
}

QString RefreshIndicator::text() const {
    const bool header = side_ == Side::header;
    switch (phase()) {
    case Idle: return header ? u"下拉刷新"_s : u"上拉加载"_s;
    case Armed: return header ? u"松开立即刷新"_s : u"松开立即加载"_s;
    case Running: return header ? u"刷新中..."_s : u"正在加载..."_s;
    case Succeeded: return header ? u"刷新完成"_s : u"加载完毕"_s;
    case NoMore: return u"没有更多数据"_s;
    case Failed: return header ? u"刷新失败"_s : u"加载失败"_s;
    }
    Q_UNREACHABLE();
}

QString RefreshIndicator::message() const {
    return u"最后更新与 "_s + updated_.toString(u"H:mm");
}

void RefreshIndicator::setArmed(bool armed) {
    if (std::exchange(armed_, armed) != armed) emit changed();
}

void RefreshIndicator::start() {
    // The timer of an earlier result would otherwise end the new run's Running phase.
    hold_.stop();
    setPhase(Running);
}

void RefreshIndicator::finish(LoadResult result) {
    if (result != LoadResult::fail) updated_ = QTime::currentTime();
    // Started before the phase is set, so that isHeld() is already true when changed() is emitted.
    hold_.start(result == LoadResult::success ? kSuccessHold : kProblemHold);
    setPhase(result == LoadResult::success ? Succeeded : result == LoadResult::noMore ? NoMore : Failed);
}

void RefreshIndicator::reset() {
    hold_.stop();
    setPhase(Idle);
}

void RefreshIndicator::setPhase(Phase phase) {
    phase_ = phase;
    emit changed();
}

RefreshController::RefreshController(Handler onRefresh, Handler onLoad)
    : onRefresh_(std::move(onRefresh)), onLoad_(std::move(onLoad)) {}

bool RefreshController::isBusy() const {
    return header_.phase() == RefreshIndicator::Running || footer_.phase() == RefreshIndicator::Running;
}

QCoro::Task<> RefreshController::callRefresh() {
    // A load that is overtaken never calls finish(), so its footer would stay at Running and
    // isBusy() would block every later request.
    footer_.reset();
    return run(onRefresh_, &header_);
}

void RefreshController::refresh() {
    if (!isBusy()) callRefresh();
}

void RefreshController::load() {
    if (canLoad() && !isBusy()) run(onLoad_, &footer_);
}

void RefreshController::pull(qreal share) {
    header_.setArmed(share <= -1);
    footer_.setArmed(share >= kFooterArmingShare && canLoad());
}

void RefreshController::release() {
    if (header_.phase() == RefreshIndicator::Armed) refresh();
    if (footer_.phase() == RefreshIndicator::Armed) load();
    // Comes last, because the checks above read the armed state that this clears.
    pull(0);
}

void RefreshController::refreshOnce() {
    if (runs_ == 0) callRefresh();
}

void RefreshController::loadOnScroll() {
    // A failed footer keeps its phase after the hold, so scrolling may try again once the 1200 ms
    // are over.
    const bool justFailed = footer_.phase() == RefreshIndicator::Failed && footer_.isHeld();
    if (footer_.phase() != RefreshIndicator::NoMore && !justFailed) load();
}

QCoro::Task<> RefreshController::run(Handler handler, RefreshIndicator* indicator) {
    const QPointer alive(this);
    // If a load is run 3 and a refresh becomes run 4, the load finds 3 != 4 when it ends, and
    // neither its toast nor its result is shown.
    const int run = ++runs_;
    indicator->start();
    LoadResult result = LoadResult::fail;
    try {
        result = co_await handler();
    } catch (const std::exception& error) {
        if (alive && run == runs_) Utils::toast(u"加载"_s + Utils::getExceptionMessage(error));
    }
    // The controller may have been destroyed during the wait, so alive is tested before any member
    // is read.
    if (alive && run == runs_) indicator->finish(result);
}

}  // namespace qoru
