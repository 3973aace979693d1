/*
 * Compares pages so that views can tell whether a new one looks different, and lists a page's
 * pictures for them.
 */
#include "page/novel/model/page_ref.h"

#include <algorithm>

#include "utils/text.h"

namespace qoru {

bool PageRef::operator==(const PageRef& other) const {
    if (index != other.index) return false;
    if (spans == other.spans) return true;
    // Different layouts match only within one pass other than 0, and only for a page both have:
    // with 4 first pages, index 4 is never equal.
    return spans && other.spans && spans->pass == other.spans->pass && spans->pass != 0 &&
           index < std::min(spans->pageCount(), other.spans->pageCount());
}

QVariantList PageRef::pictures() const {
    QVariantList pictures;
    if (!spans) return pictures;
    for (const PageLine& line : spans->pages[index].lines) {
        if (line.kind != PageLine::Kind::picture) continue;
        pictures.append(QVariantMap{
            {u"source"_s, spans->textOf(line).toString()}, {u"top"_s, line.top}, {u"height"_s, line.height}});
    }
    return pictures;
}

}  // namespace qoru
