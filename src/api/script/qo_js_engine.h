#pragma once

#include <QPointer>

#include <functional>
#include <memory>
#include <stop_token>

#include "api/analyzer/script_evaluator.h"
#include "api/script/script_error.h"
#include "api/script/script_job.h"
#include "model/site_rule.h"

namespace qoru {

class ScriptWorker;

/// Runs the scripts of one rule in QuickJS, on a thread of its own. Use it from the UI thread.
///
/// The first evaluation starts the engine with `tools`, `console`, the libraries and the rule's `loadJs`,
/// and fails when `loadJs` does. Scripts start in the order given. One that throws fails its evaluation
/// with ScriptError, and the engine stays usable. An evaluation may outlive the engine.
///
/// A script that meets the engine's ScriptLimits fails with ScriptLimitError, which names the rule and the
/// `step` of the evaluation that ran longest. The engine is then closed for good: every evaluation fails
/// with the same error.
class QoJsEngine : public ScriptEvaluator {
public:
    /// Once `cancel` is stopped the engine is closed for good, and evaluations fail with CancelledError.
    explicit QoJsEngine(SiteRule siteRule, const std::stop_token& cancel = {});
    ~QoJsEngine() override { close(); }
    Q_DISABLE_COPY_MOVE(QoJsEngine)

    /// In anonymous code, "await " is put before the calls of `tools` that reach the network, the
    /// selectors, the local server or RSA.
    QCoro::Task<Json> evaluate(QString code, bool anonymous = true, QString step = {}) override;

    /// Anonymous code that finds the members of `variables` as local variables. Large values get there
    /// much faster this way than as source text; see `bytes`.
    QCoro::Task<Json> evaluateWith(QString code, Json variables, QString step = {});

    /// A value that a script sees as an array of numbers from 0 to 255.
    static Json bytes(QByteArrayView data);

    /// Interrupts what runs, without waiting; evaluations that have not ended fail with CancelledError.
    /// The next evaluation starts a fresh engine.
    void close();

    /// Throws the ScriptLimitError that ended the engine, if one did.
    void throwIfLimitMet() const;

    /// What all engines of the process hold together, in bytes; see ScriptLimits::allEngines.
    static size_t memoryOfAll();

private:
    QCoro::Task<Json> run(ScriptJob job);
    void initEngine();

    SiteRule siteRule_;
    QPointer<ScriptWorker> worker_;
    std::optional<Completer<Json>> loading_;    ///< Of `loadJs`.
    std::optional<Completer<>> lastSubmitted_;  ///< Completes when the latest job has gone to the worker.
    std::shared_ptr<std::exception_ptr> limitMet_ = std::make_shared<std::exception_ptr>();
    std::stop_token cancel_;
    std::stop_callback<std::function<void()>> closeOnCancel_;
};

}  // namespace qoru
