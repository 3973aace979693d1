#include "api/script/qo_js_engine.h"

#include <QScopeGuard>

#include "api/script/script_context.h"
#include "api/script/script_worker.h"
#include "utils/cancellation.h"
#include "utils/utils.h"

namespace qoru {

QoJsEngine::QoJsEngine(SiteRule siteRule, const std::stop_token& cancel)
    : siteRule_(std::move(siteRule)), cancel_(cancel), closeOnCancel_(cancel, [this] { close(); }) {}

QCoro::Task<Json> QoJsEngine::evaluate(QString code, bool anonymous, QString step) {
    const auto kind = anonymous ? ScriptJob::Kind::anonymous : ScriptJob::Kind::global;
    return run({.code = std::move(code), .kind = kind, .step = std::move(step)});
}

QCoro::Task<Json> QoJsEngine::evaluateWith(QString code, Json variables, QString step) {
    return run({std::move(code), ScriptJob::Kind::anonymous, std::move(variables), std::move(step)});
}

Json QoJsEngine::bytes(QByteArrayView data) {
    return Json::binary(std::vector<uint8_t>(data.begin(), data.end()));
}

void QoJsEngine::close() {
    if (worker_) worker_->stop();
    worker_.clear();
    loading_.reset();
    lastSubmitted_.reset();
}

void QoJsEngine::throwIfLimitMet() const {
    if (*limitMet_) std::rethrow_exception(*limitMet_);
}

size_t QoJsEngine::memoryOfAll() {
    return ScriptContext::heldByAll();
}

void QoJsEngine::initEngine() {
    worker_ = new ScriptWorker(siteRule_);
    if (Utils::empty(siteRule_.loadJs)) return;
    ScriptJob job{.code = *siteRule_.loadJs, .kind = ScriptJob::Kind::setup, .step = u"loadJs"_s};
    loading_ = job.outcome;
    worker_->submit(std::move(job));
}

QCoro::Task<Json> QoJsEngine::run(ScriptJob job) {
    throwIfLimitMet();
    throwIfCancelled(cancel_);
    const bool starts = worker_.isNull();
    if (starts) initEngine();
    const QPointer worker = worker_;
    const std::optional<Completer<Json>> loading = loading_;
    const auto limitMet = limitMet_;  // The engine may be gone when the outcome comes.
    // Each job is submitted after the one before it. One that came while `loadJs` ran resumes from the event
    // loop, and one that comes after `loadJs` has ended but before that resumption would otherwise overtake it.
    const Completer<> submitted;
    const std::optional<Completer<>> before = std::exchange(lastSubmitted_, submitted);
    const auto letTheNextGo = qScopeGuard([submitted] { submitted.complete(); });
    if (before) co_await before->future();
    try {
        if (loading) {
            try {
                co_await loading->future();
            } catch (const ScriptError&) {
                if (starts) throw;
            }
        }
        if (!worker) throw CancelledError();
        const Completer<Json> outcome = job.outcome;
        worker->submit(std::move(job));
        submitted.complete();
        co_return co_await outcome.take();
    } catch (const ScriptLimitError&) {
        // The worker has ended, and what is still on its way to it fails with the same error.
        if (!*limitMet) *limitMet = std::current_exception();
        throw;
    }
}

}  // namespace qoru
