/*
 * Answers repeated GETs from disk without blocking the UI thread. The set of keys, used on the
 * caller's side, decides at once whether a lookup or removal is worth queuing. The store itself is
 * touched only by work queued on the worker, apart from its construction. open() adds the keys of
 * earlier runs, so entries from those are not found before it is done.
 */
#include "api/http/response_cache.h"

#include <QUuid>

#include <algorithm>

#include "utils/async.h"
#include "utils/clock.h"
#include "utils/text.h"

namespace qoru {
namespace {

using namespace std::chrono_literals;

// A version 5 UUID is a hash of its name, so the same URL gives the same key in every run. Headers
// do not enter into it.
QString keyOf(const RequestOptions& request) {
    constexpr QUuid kUrlNamespace(0x6ba7b811, 0x9dad, 0x11d1, 0x80, 0xb4, 0x00, 0xc0, 0x4f, 0xd4, 0x30, 0xc8);
    return QUuid::createUuidV5(kUrlNamespace, request.uri()).toString(QUuid::WithoutBraces);
}

// A negative cache time counts as 0, and the upper bound keeps the sum from overflowing. With now
// at 1000, 5 seconds give 6000.
qint64 expiryAfter(qint64 now, std::chrono::seconds maxStale) {
    constexpr std::chrono::seconds kFarEnough = std::chrono::years(1000);
    return now + std::chrono::milliseconds(std::clamp(maxStale, 0s, kFarEnough)).count();
}

bool isGet(const RequestOptions& request) {
    return request.method == "GET"_L1;
}

}  // namespace

ResponseCache::ResponseCache(const QString& folder) : store_(folder) {
    // One thread keeps the work in order and the store free of concurrent use. The pool is
    // declared after the store, so it is destroyed first and waits for work that still uses it.
    worker_.setMaxThreadCount(1);
}

template <typename Work>
auto ResponseCache::onStore(Work work) {
    const Completer<std::invoke_result_t<Work, ResponseStore&>> done;
    startIn(worker_, [this, done, work] { done.completeWith([&] { return work(store_); }); });
    return done;
}

QCoro::Task<> ResponseCache::open() {
    // Keeps the cache alive until the keys are added after the wait.
    const auto self = shared_from_this();
    const auto swept = onStore([](ResponseStore& store) { return store.sweep(nowMilliseconds()); });
    const QSet<QString> keys = co_await swept.take();
    // Added, not assigned, since take() may have put in keys during the sweep.
    keys_ += keys;
}

QCoro::Task<std::optional<HttpResponse>> ResponseCache::answer(const RequestOptions& request) {
    const bool mayAnswer = isGet(request) && request.maxStale.value_or(0s) != 0s;
    if (!mayAnswer || !keys_.contains(keyOf(request))) {
        const Completer<std::optional<HttpResponse>> nothing;
        nothing.complete();
        return nothing.take();
    }
    // The request is copied, because the lookup runs later on the worker.
    const auto lookUp = [request](ResponseStore& store) {
        const qint64 now = nowMilliseconds();
        auto response = store.renew(keyOf(request), now, expiryAfter(now, *request.maxStale));
        if (response) {
            // The caller's options replace the stored ones, but the redirect's addresses come from
            // the entry, as no request is made that could find them again.
            const RequestOptions::Extra stored = std::exchange(response->requestOptions, request).extra;
            response->requestOptions.extra = {request.extra.h2, stored.location, stored.originalUrl};
        }
        return response;
    };
    return onStore(lookUp).take();
}

void ResponseCache::take(const HttpResponse& response) {
    const RequestOptions& request = response.requestOptions;
    if (!isGet(request) || (!request.maxStale && keys_.isEmpty())) return;
    const QString key = keyOf(request);
    if (request.maxStale) {
        // The key may go in before the write is done: a lookup asked for from now on is queued
        // behind it.
        keys_.insert(key);
        const qint64 expiry = expiryAfter(nowMilliseconds(), *request.maxStale);
        onStore([key, response, expiry](ResponseStore& store) { store.put(key, response, expiry); });
    } else if (keys_.remove(key)) {
        onStore([key](ResponseStore& store) { store.remove(key); });
    }
}

QCoro::Task<> ResponseCache::clear() {
    keys_.clear();
    return onStore([](ResponseStore& store) { store.clear(); }).future();
}

}  // namespace qoru
