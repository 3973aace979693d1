#pragma once

#include <functional>
#include <optional>
#include <stop_token>

#include "model/novel_content_filter.h"
#include "page/novel/layout/chapter_layout.h"

namespace qoru {

/// The first pages of a chapter, wanted before the rest is laid out.
struct EarlyPages {
    TextPosition place;  ///< They go on to the page that holds it, at least.
    /// Gets them on the paginating thread, unless the chapter ends first.
    std::function<void(ChapterLayout)> take;
};

/// Cuts a chapter into pages of whole lines for a view of that size: the title, then the paragraphs,
/// converted and passed through the enabled filters. A chapter without paragraphs has no pages.
/// A view too small for it still gets a line on each page and a character on each line.
///
/// It needs a QGuiApplication but no window, and any thread may call it. Once `stop` is requested it throws
/// CancelledError, at the end of a paragraph.
ChapterLayout buildSpans(const ChapterText& text, const ReadSetting& setting, QSizeF viewSize,
                         const QList<NovelContentFilter>& filters, const std::stop_token& stop = {},
                         const std::optional<EarlyPages>& early = std::nullopt);

}  // namespace qoru
