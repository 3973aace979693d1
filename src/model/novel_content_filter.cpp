/*
 * Makes changed copies of a filter and derives its record id.
 */
#include "model/novel_content_filter.h"

#include "utils/text.h"

namespace qoru {

// An absent `src`, `to` or `enable` keeps the old value, but the add time is taken as given, so
// nullopt clears it.
NovelContentFilter NovelContentFilter::copyWith(std::optional<qint64> newAddTime, const Changes& changes) const {
    return {
        .src = changes.src ? changes.src : src,
        .to = changes.to ? changes.to : to,
        .addTime = newAddTime,
        .topTime = changes.topTime,
        .enable = changes.enable ? changes.enable : enable,
    };
}

qint64 NovelContentFilter::recordId() const {
    return fastHash(u"NovelContentFilter"_s + textOrNull(addTime) + textOrNull(src) + textOrNull(to));
}

}  // namespace qoru
