#pragma once

#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "companion/transfer.h"

namespace qoru::companion {

/// Runs all requests on one thread of its own, where they share connections, name lookups and TLS
/// sessions. No public call waits for the network.
class HttpEngine {
public:
    explicit HttpEngine(Host& host);

    /// Drops the requests that are still running, without their callbacks.
    ~HttpEngine();

    void configure(HttpConfig config) { config_ = std::move(config); }

    /// Throws when a running request has this one's id.
    void start(CompanionRequest request, CallbackHandles handles);
    void cancel(qint64 id);
    std::optional<Activity> activityOf(qint64 id);
    void finishCallback(qint64 number) { callbacks_.finish(number); }

private:
    void run();

    /// False when the engine is to stop.
    bool takeOrders();
    void startHop(Transfer& transfer);
    void endHops();
    void forget(const Transfer& transfer);

    HttpConfig config_;
    CallbackQueue callbacks_;
    CurlShare share_;
    CurlMulti multi_;
    std::vector<Transfer*> running_;  ///< The network thread's own.

    std::mutex mutex_;
    std::unordered_map<qint64, std::unique_ptr<Transfer>> transfers_;
    std::vector<Transfer*> toStart_;
    std::vector<qint64> toCancel_;
    bool stopping_ = false;

    std::thread thread_;
};

}  // namespace qoru::companion
