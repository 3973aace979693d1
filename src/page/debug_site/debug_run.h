#pragma once

#include <stop_token>

#include "page/common/rule_operation.h"
#include "page/debug_site/text_blocks.h"

namespace qoru {

/// What the debugger shows of one run.
struct DebugReport {
    QString summary;  ///< Such as "10 条结果".
    QString error;    ///< Empty unless the operation failed.
    QList<TextBlock> data;
    QList<Json> nextParams;  ///< For each block of `data`, the params of the operations that follow it.
    QList<TextBlock> request;
    QList<TextBlock> response;  ///< Also of a request that the site refused.
    QList<TextBlock> protocol;  ///< The HTTP log.
    /// The debug log's serials of the run's own errors: after `errorsAfter`, up to `errorsUpTo`.
    qint64 errorsAfter = 0;
    qint64 errorsUpTo = 0;
};

/// Runs one operation with the HTTP log open, as the pages would run it. `params` holds:
///
///     search            "keyWord", "pageIndex"
///     discover          "tabIndex", "pageIndex"
///     detail, chapter   the item, as SearchItem::toJsonParse gives it
///     content           the chapter, in the short form of ChapterItem::toJson
///
/// A failure is part of the report. Stopping `cancel` closes the log at once and throws CancelledError.
QCoro::Task<DebugReport> debugRun(SiteRule rule, RuleOperation operation, Json params, std::stop_token cancel);

}  // namespace qoru
