#include "api/script/script_worker.h"

#include <QCoreApplication>
#include <QPointer>

#include "api/script/host_functions.h"
#include "utils/cancellation.h"
#include "utils/log.h"

namespace qoru {

namespace {

/// Well above the scripts' own limit, whatever the system's default is.
constexpr uint kThreadStackSize = 8 << 20;

/// A script that calls the host in a loop waits here instead of flooding the event queue.
constexpr int kMaxWaitingForUiThread = 64;

void joinAllWorkers() {
    qDeleteAll(QCoreApplication::instance()->findChildren<ScriptWorker*>(Qt::FindDirectChildrenOnly));
}

}  // namespace

ScriptWorker::ScriptWorker(SiteRule siteRule) : QThread(QCoreApplication::instance()), siteRule_(std::move(siteRule)) {
    static std::once_flag registered;
    std::call_once(registered, qAddPostRoutine, joinAllWorkers);
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    setStackSize(kThreadStackSize);
    start();
}

ScriptWorker::~ScriptWorker() {
    stop();
    wait();
}

void ScriptWorker::submit(ScriptJob job) {
    if (stopped_) {
        job.outcome.fail(CancelledError());
        return;
    }
    std::erase_if(outcomes_, [](const auto& outcome) { return outcome.isCompleted(); });
    outcomes_.push_back(job.outcome);
    toScript([job = std::move(job)](ScriptContext& context) { context.start(job); });
}

void ScriptWorker::stop() {
    for (const auto& outcome : std::exchange(outcomes_, {})) {
        if (!outcome.isCompleted()) outcome.fail(CancelledError());
    }
    const std::scoped_lock lock(mutex_);
    stopped_ = true;
    changed_.notify_one();
}

void ScriptWorker::run() {
    ScriptContext context(*this);
    while (const Message message = nextMessage()) {
        try {
            message(context);
        } catch (const std::exception& error) {
            if (!stopped_) logLine(u"a script missed an answer: "_s + errorText(error));
        }
        context.runPending();
    }
}

void ScriptWorker::toScript(Message message) {
    const std::scoped_lock lock(mutex_);
    messages_.push_back(std::move(message));
    changed_.notify_one();
}

ScriptWorker::Message ScriptWorker::nextMessage() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stopped_ || !messages_.empty(); });
    if (stopped_) return nullptr;
    Message message = std::move(messages_.front());
    messages_.pop_front();
    return message;
}

void ScriptWorker::toUiThread(std::function<void()> work) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stopped_ || waitingForUiThread_ < kMaxWaitingForUiThread; });
    if (stopped_) return;
    ++waitingForUiThread_;
    auto deliver = [this, work = std::move(work)] {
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
