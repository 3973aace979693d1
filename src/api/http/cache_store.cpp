/*
 * Holds the one response cache of the process and hands it out as a shared pointer, so a caller's
 * copy outlives the closing.
 */
#include "api/http/cache_store.h"

#include <QCoreApplication>

#include "api/http/response_cache.h"
#include "platform/directories.h"
#include "utils/text.h"

namespace qoru {
namespace {

std::shared_ptr<ResponseCache> openCache;

}  // namespace

QCoro::Task<> initcacheStore() {
    if (openCache) co_return;
    openCache = std::make_shared<ResponseCache>(temporaryDirectory() + u"/httpCache"_s);
    qAddPostRoutine(closeCacheStore);
    // The pointer is set already, so a second call made during this wait returns at once.
    co_await openCache->open();
}

QCoro::Task<> clearCacheStore() {
    if (openCache) co_await openCache->clear();
}

void closeCacheStore() {
    // Emptied before the flush, so closing again does nothing.
    if (const auto cache = std::exchange(openCache, nullptr)) cache->flush();
}

std::shared_ptr<ResponseCache> responseCache() {
    if (!openCache) throw StateError(u"the response cache is not initialised"_s);
    return openCache;
}

}  // namespace qoru
