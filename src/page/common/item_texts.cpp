/*
 * Builds the short texts and the tag by which lists and pages present an item. Each function works
 * on the item alone and replaces absent fields with a default.
 */
#include "page/common/item_texts.h"

#include "model/site_rule.h"
#include "utils/text.h"

namespace qoru {
namespace {

QString progressUnit(qint64 siteType) {
    switch (siteType) {
    case SiteType::audio: return u"首"_s;
    case SiteType::video: return u"集"_s;
    case SiteType::rss: return u"页"_s;
    case SiteType::novel: return u"章"_s;
    default: return u"话"_s;
    }
}

}  // namespace

QString coverHeroTag(const SearchItem& item) {
    // The arg() with several strings fills all places in one pass, so a "%1" inside a url or name
    // stays plain text.
    return u"%1,%2,%3,%4}"_s.arg(textOrNull(item.url), QString::number(item.createTime.value_or(0)),
                                 textOrNull(item.name), QString::number(item.searchId));
}

QString progressText(const SearchItem& item) {
    if (!item.durChapterIndex || !item.lastReadTime) return u"未读"_s;
    const QString unit = progressUnit(item.siteType.value_or(SiteType::manga));
    // The index counts from 0, so index 2 of 120 chapters reads "3话/120话" for manga; a negative
    // index counts as 0.
    return QString::number(quint64(std::max<qint64>(*item.durChapterIndex, 0)) + 1) + unit + u'/' +
           QString::number(item.chapters ? item.chapters->size() : 0) + unit;
}

QString authorsAndTags(const SearchItem& item) {
    QStringList words = item.author.value_or(QStringList()) + item.tags.value_or(QStringList());
    // Empty entries would leave a separator with nothing beside it.
    words.removeAll(QString());
    return words.join(u" · "_s);
}

}  // namespace qoru
