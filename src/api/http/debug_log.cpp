/*
 * Keeps three lists of entries that share one run of serials, so a caller can mark a stretch of
 * time and count its errors.
 */
#include "api/http/debug_log.h"

#include <algorithm>

#include "utils/clock.h"

namespace qoru {

void DebugLog::clear() {
    for (auto* list : {&logs, &warns, &errors}) list->clear();
}

void DebugLog::sort() {
    for (auto* list : {&logs, &warns, &errors}) {
        std::stable_sort(list->begin(), list->end(), [](const auto& a, const auto& b) { return a.time > b.time; });
    }
}

qsizetype DebugLog::errorsBetween(qint64 after, qint64 upTo) const {
    // With errors at serials 3, 5 and 8, after 3 up to 8 gives 2.
    return std::ranges::count_if(errors,
                                 [&](const LogContent& error) { return error.serial > after && error.serial <= upTo; });
}

void DebugLog::add(QList<LogContent>& list, const QString& text) {
    // The first serial is 1, and a closed log uses none up.
    if (open) list.append({nowMicroseconds(), text, ++serial_});
}

DebugLog& debugLog() {
    static DebugLog log;
    return log;
}

}  // namespace qoru
