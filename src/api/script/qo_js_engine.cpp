#include "api/script/qo_js_engine.h"

#include "api/script/script_worker.h"
#include "utils/cancellation.h"
#include "utils/utils.h"

namespace qoru {

QoJsEngine::QoJsEngine(SiteRule siteRule, const std::stop_token& cancel)
    : siteRule_(std::move(siteRule)), cancel_(cancel), closeOnCancel_(cancel, [this] { close(); }) {}

QCoro::Task<Json> QoJsEngine::evaluate(QString code, bool anonymous) {
    return run({std::move(code), anonymous ? ScriptJob::Kind::anonymous : ScriptJob::Kind::global});
}

QCoro::Task<Json> QoJsEngine::evaluateWith(QString code, Json variables) {
    return run({std::move(code), ScriptJob::Kind::anonymous, std::move(variables)});
}

Json QoJsEngine::bytes(QByteArrayView data) {
    return Json::binary(std::vector<uint8_t>(data.begin(), data.end()));
}

void QoJsEngine::close() {
    if (worker_) worker_->stop();
    worker_.clear();
    loading_.reset();
}

void QoJsEngine::initEngine() {
    worker_ = new ScriptWorker(siteRule_);
    if (Utils::empty(siteRule_.loadJs)) return;
    ScriptJob job{*siteRule_.loadJs, ScriptJob::Kind::setup};
    loading_ = job.outcome;
    worker_->submit(std::move(job));
}

QCoro::Task<Json> QoJsEngine::run(ScriptJob job) {
    throwIfCancelled(cancel_);
    const bool starts = worker_.isNull();
    if (starts) initEngine();
    const QPointer worker = worker_;
    if (loading_) {
        try {
            co_await loading_->future();
        } catch (const ScriptError&) {
            if (starts) throw;
        }
    }
    if (!worker) throw CancelledError();
    const Completer<Json> outcome = job.outcome;
    worker->submit(std::move(job));
    co_return co_await outcome.take();
}

}  // namespace qoru
