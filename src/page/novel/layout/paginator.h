#pragma once

#include "model/novel_content_filter.h"
#include "page/novel/layout/chapter_layout.h"

namespace qoru {

/// Cuts a chapter into pages of whole lines for a view of that size: the title, then the paragraphs,
/// converted and passed through the enabled filters. A chapter without paragraphs has no pages.
/// A view too small for it still gets a line on each page and a character on each line.
///
/// It needs a QGuiApplication but no window, and any thread may call it.
ChapterLayout buildSpans(const ChapterText& text, const ReadSetting& setting, QSizeF viewSize,
                         const QList<NovelContentFilter>& filters);

}  // namespace qoru
