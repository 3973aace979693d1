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

void DebugLog::add(QList<LogContent>& list, const QString& text) const {
    if (open) list.append({nowMicroseconds(), text});
}

DebugLog& debugLog() {
    static DebugLog log;
    return log;
}

}  // namespace qoru
