#pragma once

#include "model/search_item.h"
#include "model/site_rule.h"
#include "utils/text.h"

namespace qoru {

/// A novel of the site "site" with a list of chapters.
inline SearchItem book(int number, int chapterCount = 3) {
    SearchItem item(u"书%1"_s.arg(number), u"site"_s, u"站"_s, SiteType::novel, u"/b/%1"_s.arg(number));
    QList<ChapterItem> chapters;
    for (int i = 1; i <= chapterCount; ++i) {
        chapters.append({.name = u"第%1章 山雨欲来"_s.arg(i), .url = u"/b/%1/%2.html"_s.arg(number).arg(i)});
    }
    item.chapters = ChapterList(chapters);
    item.chaptersCount = chapterCount;
    return item;
}

}  // namespace qoru
