#pragma once

#include <QCoro/QCoroTask>

namespace qoru {

/// Opens the response cache and drops what has expired; a damaged one is started afresh. No request of
/// a rule can be sent before. A second call does nothing.
QCoro::Task<> initcacheStore();

/// Empties the response cache. Never fails.
QCoro::Task<> clearCacheStore();

}  // namespace qoru
