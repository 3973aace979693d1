#pragma once

#include <optional>

#include "api/page_info.h"
#include "model/chapter_item.h"

namespace qoru {

/// What a rule operation found.
template <typename Data>
struct RuleResult {
    /// Absent when the operation had nothing to run, which is not the same as finding nothing.
    std::optional<Data> data;

    /// The last page that was read; absent when none was.
    std::optional<PageInfo> page;
};

struct ChapterResult : RuleResult<QList<ChapterItem>> {
    /// The real URL of the last page that had a body.
    std::optional<QString> lastChapterUrl;
};

}  // namespace qoru
