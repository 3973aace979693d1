#pragma once

#include <QThread>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "api/script/script_context.h"
#include "model/site_rule.h"
#include "utils/call_queue.h"

namespace qoru {

/// The thread of one script engine, and the messages between it and the UI thread, where this object
/// lives. It deletes itself after `stop`; the application stops and joins those left when it ends.
class ScriptWorker : public QThread, private ScriptContext::Host {
    Q_OBJECT

public:
    /// Starts the thread. The host functions work with `siteRule`.
    explicit ScriptWorker(SiteRule siteRule);
    ~ScriptWorker() override;

    /// Jobs start in the order given.
    void submit(ScriptJob job);

    /// Interrupts the script without waiting for it. Jobs that have not ended fail with `reason`, by default
    /// CancelledError.
    void stop(const std::exception_ptr& reason = {});

private:
    using Message = std::function<void(ScriptContext&)>;

    void run() override;
    void send(quint64 id, Json message) override;
    void print(Json message) override;
    bool isStopped() const override { return stopped_; }

    void toScript(Message message);
    /// Nothing once stopped; an empty message when `deadline` passed first.
    std::optional<Message> nextMessage(std::optional<std::chrono::steady_clock::time_point> deadline);
    void toUiThread(std::function<void()> work);
    QCoro::Task<> answer(quint64 id, Json command);

    const SiteRule siteRule_;
    const ScriptLimits limits_;
    std::vector<Completer<Json>> outcomes_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Message> messages_;
    int waitingForUiThread_ = 0;
    CallQueue uiThread_;  ///< Goes with this object, and with it what is still on its way.
    std::atomic<bool> stopped_ = false;
    std::exception_ptr failure_;  ///< What jobs fail with once stopped.
};

}  // namespace qoru
