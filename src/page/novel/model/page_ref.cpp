#include "page/novel/model/page_ref.h"

#include "utils/text.h"

namespace qoru {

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
