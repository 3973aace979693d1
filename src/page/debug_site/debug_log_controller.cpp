/*
 * Shows one list of the debug log at a time, as text blocks headed by the time of each entry. The
 * blocks are filled in setTab alone, so the constructor and clear go through it as well, and its
 * `changed` makes the titles count the log's entries again.
 */
#include "page/debug_site/debug_log_controller.h"

#include <QDateTime>

#include <array>

#include "api/http/debug_log.h"
#include "utils/text.h"

namespace qoru {
namespace {

// An index into kLists, which has to stay on the row of the errors.
constexpr int kErrorsTab = 2;
constexpr qint64 kMicrosecondsPerMillisecond = 1000;

struct LogList {
    QStringView title;
    QList<LogContent> DebugLog::*entries;
};

constexpr std::array<LogList, 3> kLists{
    {{u"日志", &DebugLog::logs}, {u"警告", &DebugLog::warns}, {u"错误", &DebugLog::errors}}};

}  // namespace

DebugLogController::DebugLogController(Navigator& navigator)
    : PageController(navigator, u"Qoru.DebugSite/DebugLogPage"_s) {
    setTab(debugLog().errors.isEmpty() ? 0 : kErrorsTab);
}

QStringList DebugLogController::titles() {
    QStringList titles;
    for (const LogList& list : kLists) titles.append(u"%1 %2"_s.arg(list.title).arg((debugLog().*list.entries).size()));
    return titles;
}

void DebugLogController::setTab(int tab) {
    tab_ = tab;
    debugLog().sort();
    QList<TextBlock> blocks;
    for (const LogContent& entry : debugLog().*kLists.at(tab).entries) {
        // Entry times are in microseconds: 1500 becomes 1 ms, and the rest is cut off.
        const QDateTime time = QDateTime::fromMSecsSinceEpoch(entry.time / kMicrosecondsPerMillisecond);
        blocks.append({time.toString(u"HH:mm:ss.zzz"_s), entry.text});
    }
    blocks_.show(std::move(blocks));
    emit changed();
}

void DebugLogController::clear() {
    debugLog().clear();
    setTab(tab_);
}

}  // namespace qoru
