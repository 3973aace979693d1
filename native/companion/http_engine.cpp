/*
 * One thread drives the transfers through a curl multi handle, while start() and cancel() leave
 * orders under the mutex and wake it. A round of run() takes the orders, lets curl work, reports
 * body data, ends or continues hops, flushes the callbacks and sleeps in poll. transfers_ owns the
 * requests and is shared under the mutex; running_ points into it and belongs to the network
 * thread.
 */
#include "companion/http_engine.h"

#include <algorithm>
#include <csignal>
#include <stdexcept>

namespace qoru::companion {
namespace {

/// Orders and curl's own timers end the wait sooner.
constexpr int kLongestWaitMs = 60'000;
constexpr long kKeptConnections = 64;

/// OpenSSL's write to a closed socket would otherwise end the process.
void blockBrokenPipeSignal() {
    // The mask holds for the calling thread, so run() sets it before curl writes anything there.
    sigset_t signalSet;
    sigemptyset(&signalSet);
    sigaddset(&signalSet, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &signalSet, nullptr);
}

}  // namespace

HttpEngine::HttpEngine(Host& host) : callbacks_(host) {
    if (const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT)) {
        throw std::runtime_error(curl_easy_strerror(result));
    }
    share_.reset(curl_share_init());
    multi_.reset(curl_multi_init());
    if (!share_ || !multi_) throw std::runtime_error("the HTTP client cannot be started");
    curl_share_setopt(share_.get(), CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    curl_multi_setopt(multi_.get(), CURLMOPT_MAXCONNECTS, kKeptConnections);
    // Last, because run() uses the handles made above from its first round on.
    thread_ = std::thread(&HttpEngine::run, this);
}

HttpEngine::~HttpEngine() {
    // Comes first: a thread waiting in flush() for the host would not get round to reading
    // stopping_, and join() would hang.
    callbacks_.stopWaiting();
    {
        // The thread frees the multi handle as soon as it has seen this.
        const std::scoped_lock lock(mutex_);
        stopping_ = true;
        curl_multi_wakeup(multi_.get());
    }
    thread_.join();
}

void HttpEngine::start(CompanionRequest request, CallbackHandles handles) {
    // The transfer gets its own copy of the settings, so a later configure() affects later
    // requests.
    auto transfer = std::make_unique<Transfer>(std::move(request), handles, config_, callbacks_);
    {
        const std::scoped_lock lock(mutex_);
        const qint64 id = transfer->id();
        const auto [entry, isNew] = transfers_.try_emplace(id, std::move(transfer));
        if (!isNew) throw std::runtime_error("the request's id is in use");
        // The map holds the transfer by unique_ptr, so this pointer stays good when the map grows.
        toStart_.push_back(entry->second.get());
    }
    curl_multi_wakeup(multi_.get());
}

void HttpEngine::cancel(qint64 id) {
    {
        const std::scoped_lock lock(mutex_);
        toCancel_.push_back(id);
    }
    curl_multi_wakeup(multi_.get());
}

std::optional<Activity> HttpEngine::activityOf(qint64 id) {
    // Held until the activity has been read, so that forget() cannot destroy the transfer
    // meanwhile.
    const std::scoped_lock lock(mutex_);
    const auto found = transfers_.find(id);
    return found == transfers_.end() ? std::nullopt : std::optional(found->second->activity());
}

void HttpEngine::run() {
    blockBrokenPipeSignal();
    while (takeOrders()) {
        int stillRunning = 0;
        curl_multi_perform(multi_.get(), &stillRunning);
        // The chunks of this round have gathered in the transfer and go out as one callback.
        for (Transfer* transfer : running_) transfer->reportData();
        endHops();
        callbacks_.flush();
        curl_multi_poll(multi_.get(), nullptr, 0, kLongestWaitMs, nullptr);
    }
    for (const Transfer* transfer : running_) curl_multi_remove_handle(multi_.get(), transfer->handle());
    multi_.reset();
}

bool HttpEngine::takeOrders() {
    std::unique_lock lock(mutex_);
    if (stopping_) return false;
    const std::vector<Transfer*> toStart = std::exchange(toStart_, {});
    const std::vector<qint64> toCancel = std::exchange(toCancel_, {});
    // The orders are worked off without the lock, because forget() takes the same mutex, which is
    // not recursive.
    lock.unlock();

    for (Transfer* transfer : toStart) {
        running_.push_back(transfer);
        startHop(*transfer);
    }
    // Cancels follow starts, so that a request started and cancelled before the same round is
    // found in running_ and still gets its completion. One that has already ended is passed over.
    for (const qint64 id : toCancel) {
        const auto found = std::ranges::find(running_, id, &Transfer::id);
        if (found == running_.end()) continue;
        Transfer& transfer = **found;
        curl_multi_remove_handle(multi_.get(), transfer.handle());
        transfer.complete(QStringLiteral("请求已取消"));
        forget(transfer);
    }
    return true;
}

void HttpEngine::startHop(Transfer& transfer) {
    if (const CURLMcode result = curl_multi_add_handle(multi_.get(), transfer.prepareHop(share_.get()))) {
        transfer.complete(QStringLiteral("请求无法开始 (") + QString::fromUtf8(curl_multi_strerror(result)) + u')');
        forget(transfer);
    }
}

void HttpEngine::endHops() {
    int waiting = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi_.get(), &waiting)) {
        // Read before the handle is removed, as removing it makes the message invalid.
        const CURLcode result = message->data.result;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        curl_multi_remove_handle(multi_.get(), transfer->handle());
        if (transfer->endHop(result)) {
            startHop(*transfer);
        } else {
            forget(*transfer);
        }
    }
}

// Destroys the transfer, so callers must not touch it afterwards. Its pointer leaves running_
// first.
void HttpEngine::forget(const Transfer& transfer) {
    std::erase(running_, &transfer);
    const std::scoped_lock lock(mutex_);
    transfers_.erase(transfer.id());
}

}  // namespace qoru::companion
