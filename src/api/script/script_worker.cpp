/*
 * Runs one script engine on a thread of its own and carries work both ways. Jobs and answers enter
 * `messages_`, which run() takes one at a time; host commands and prints go back through
 * `uiThread_`. `mutex_` guards the queue, the count of waiting calls and the failure, while
 * `outcomes_` belongs to the UI thread. The engine's thread does the waiting on `changed_`, for a
 * message or for a free slot, so one notification is enough. Once `stopped_` is set, both waits
 * end and later jobs fail at once.
 */
#include "api/script/script_worker.h"

#include <QCoreApplication>
#include <QPointer>

#include "api/script/host_functions.h"
#include "utils/cancellation.h"
#include "utils/log.h"
#include "utils/utils.h"

namespace qoru {

namespace {

/// Well above the scripts' own limit, whatever the system's default is.
constexpr uint kThreadStackSize = 8 << 20;

/// A script that calls the host in a loop waits here instead of flooding the event queue.
constexpr int kMaxWaitingForUiThread = 64;

// Workers are direct children of the application, and deleting one stops and joins its thread.
void joinAllWorkers() {
    qDeleteAll(QCoreApplication::instance()->findChildren<ScriptWorker*>(Qt::FindDirectChildrenOnly));
}

}  // namespace

ScriptWorker::ScriptWorker(SiteRule siteRule)
    : QThread(QCoreApplication::instance()), siteRule_(std::move(siteRule)), limits_(scriptLimits()) {
    static std::once_flag registered;
    // One registration serves all workers, as the routine looks them up when it runs.
    std::call_once(registered, qAddPostRoutine, joinAllWorkers);
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    setStackSize(kThreadStackSize);
    // Comes last: the stack size counts only for a thread not yet started, and a thread that ended
    // early must find the deletion connected.
    start();
}

ScriptWorker::~ScriptWorker() {
    stop();
    // The thread uses the members of this object, so they may not go before it has ended.
    wait();
}

void ScriptWorker::submit(ScriptJob job) {
    if (stopped_) {
        const std::scoped_lock lock(mutex_);
        job.outcome.fail(failure_ ? failure_ : std::make_exception_ptr(CancelledError()));
        return;
    }
    // Drops finished jobs, so that the list does not grow over the life of the engine.
    std::erase_if(outcomes_, [](const auto& outcome) { return outcome.isCompleted(); });
    // Copied before the job is moved away; through this copy stop() can fail a job that the engine
    // still holds.
    outcomes_.push_back(job.outcome);
    toScript([job = std::move(job)](ScriptContext& context) { context.start(job); });
}

void ScriptWorker::stop(const std::exception_ptr& reason) {
    const std::scoped_lock lock(mutex_);
    // The first reason stays. The stop() in the destructor therefore does not replace a limit
    // error with CancelledError.
    if (!failure_) failure_ = reason ? reason : std::make_exception_ptr(CancelledError());
    for (const auto& outcome : std::exchange(outcomes_, {})) {
        if (!outcome.isCompleted()) outcome.fail(failure_);
    }
    stopped_ = true;
    changed_.notify_one();
}

void ScriptWorker::run() {
    const QString name = Utils::empty(siteRule_.siteName) ? siteRule_.siteId : *siteRule_.siteName;
    // The engine is created, used and destroyed on this thread.
    ScriptContext context(*this, limits_, u"规则「%1」的"_s.arg(name));
    const auto handle = [this](const Message& message, ScriptContext& context) {
        // An error while handling one message is logged, and the loop goes on with the next.
        try {
            message(context);
        } catch (const std::exception& error) {
            if (!stopped_) logLine(u"a script missed an answer: "_s + errorText(error));
        }
    };
    // A script that waits for an answer or a promise that does not come is stopped at its deadline: the
    // turn without a message finds it passed.
    while (std::optional<Message> message = nextMessage(context.deadline())) {
        const auto work = [&](ScriptContext& context) {
            if (*message) handle(*message, context);
        };
        if (!context.takeTurn(work)) break;
    }
    if (const std::exception_ptr failure = context.limitError()) {
        // What was sent meanwhile fails the same way.
        uiThread_.post([this, failure] { stop(failure); });
    }
}

void ScriptWorker::toScript(Message message) {
    const std::scoped_lock lock(mutex_);
    messages_.push_back(std::move(message));
    changed_.notify_one();
}

std::optional<ScriptWorker::Message> ScriptWorker::nextMessage(
    std::optional<std::chrono::steady_clock::time_point> deadline) {
    std::unique_lock lock(mutex_);
    const auto ready = [this] { return stopped_ || !messages_.empty(); };
    if (!deadline) {
        changed_.wait(lock, ready);
    } else if (!changed_.wait_until(lock, *deadline, ready)) {
        return Message();
    }
    // Stopping comes before the queue: messages still waiting are not handled.
    if (stopped_) return std::nullopt;
    Message message = std::move(messages_.front());
    messages_.pop_front();
    return message;
}

void ScriptWorker::toUiThread(std::function<void()> work) {
    std::unique_lock lock(mutex_);
    // With 64 calls waiting the script blocks here until one has been delivered. The test of
    // `stopped_` lets a stop free it too.
    changed_.wait(lock, [this] { return stopped_ || waitingForUiThread_ < kMaxWaitingForUiThread; });
    if (stopped_) return;
    ++waitingForUiThread_;
    auto deliver = [this, work = std::move(work)] {
        // Runs without the lock, because an answer that is ready at once calls toScript(), which
        // takes the same mutex.
        work();
        const std::scoped_lock lock(mutex_);
        --waitingForUiThread_;
        changed_.notify_one();
    };
    uiThread_.post(std::move(deliver));
}

void ScriptWorker::send(quint64 id, Json message) {
    toUiThread([this, id, message = std::move(message)]() mutable { detach(answer(id, std::move(message))); });
}

void ScriptWorker::print(Json message) {
    toUiThread([message = std::move(message)] { printToDebugLog(message); });
}

QCoro::Task<> ScriptWorker::answer(quint64 id, Json command) {
    // The worker may be deleted while the command runs, so `this` is used after the wait only if
    // the pointer still holds.
    const QPointer alive(this);
    Message reply;
    try {
        Json value = co_await runHostCommand(std::move(command), siteRule_);
        reply = [id, value = std::move(value)](ScriptContext& context) { context.resolve(id, value); };
    } catch (const std::exception& error) {
        reply = [id, text = errorText(error)](ScriptContext& context) { context.reject(id, text); };
    }
    if (alive) toScript(std::move(reply));
}

}  // namespace qoru
