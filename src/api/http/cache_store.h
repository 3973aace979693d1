#pragma once

#include <QCoro/QCoroTask>

#include <memory>

namespace qoru {

class ResponseCache;

/// Opens the response cache and drops what has expired; a damaged one is started afresh. No request of
/// a rule can be sent before. A second call does nothing.
QCoro::Task<> initcacheStore();

/// Empties the response cache. Never fails.
QCoro::Task<> clearCacheStore();

/// Finishes the writes that are under way and closes the cache. The application's end calls it.
void closeCacheStore();

/// Throws StateError while the cache is not open.
std::shared_ptr<ResponseCache> responseCache();

}  // namespace qoru
