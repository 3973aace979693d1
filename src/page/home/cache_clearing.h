#pragma once

#include <QCoro/QCoroTask>

namespace qoru {

/// Deletes all that can be fetched again: responses, pictures, audio, shared files and chapters.
/// It stops at the first failure; what was deleted by then stays deleted.
QCoro::Task<> clearCaches();

}  // namespace qoru
