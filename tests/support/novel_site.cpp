/*
 * Answers the chapter list and the chapters as JSON made from the fields that a test sets, and
 * gives the rule that reads this JSON back. The routes look at the fields at each request, so a
 * change counts from the next request on. They capture `this`, so the object must stay at its
 * address while the site serves.
 */
#include "support/novel_site.h"

#include "support/sample_books.h"
#include "utils/json.h"
#include "utils/text.h"

namespace qoru {
namespace {

constexpr int kServerError = 500;

QString chapterPath(int index) {
    return u"/chapter/%1"_s.arg(index);
}

}  // namespace

NovelSite::NovelSite(QString siteId) : siteId_(std::move(siteId)) {
    site.route(u"/book"_s, [this](const SiteRequest&) {
        if (chapterCount < 0) return SiteReply{.status = kServerError};
        Json chapters = Json::array();
        for (int i = 0; i < chapterCount; ++i) chapters.push_back({{"name", chapterName(i)}, {"url", chapterPath(i)}});
        return SiteReply::json(jsonEncode({{"chapters", chapters}}));
    });
    site.routeWaiting(u"/chapter/*"_s, [this](const SiteRequest& request) {
        return answerChapter(request.path().section(u'/', -1).toInt());
    });
}

QCoro::Task<SiteReply> NovelSite::answerChapter(int index) const {
    // Made before the wait: what a test changes in `texts` or `failing` while the chapter is held
    // does not reach this answer.
    const SiteReply reply = failing.contains(index) ? SiteReply{.status = kServerError}
                                                    : SiteReply::json(jsonEncode({{"lines", paragraphs(index)}}));
    if (held.contains(index)) co_await held.at(index).future();
    co_return reply;
}

SiteRule NovelSite::rule() const {
    SiteRule rule;
    rule.siteId = siteId_;
    rule.siteName = siteId_;
    rule.siteType = SiteType::novel;
    rule.host = site.url();
    // These paths follow the keys that the routes write; rename both together.
    rule.chapterRule = {.list = u"$.chapters"_s, .title = u"$.name"_s, .url = u"$.url"_s};
    rule.contentRule = {.content = u"$.lines[*]"_s};
    return rule;
}

std::shared_ptr<SearchItem> NovelSite::book() const {
    auto item = std::make_shared<SearchItem>(u"山中岁月"_s, siteId_, siteId_, SiteType::novel, site.url(u"/book"_s));
    item->author = {u"林溪"_s, u"白石"_s};
    return item;
}

QString NovelSite::chapterName(int index) {
    return sample::chapterTitle(index + 1);
}

QStringList NovelSite::paragraphs(int index) const {
    if (texts.contains(index)) return texts.at(index);
    QStringList all;
    for (const QString& text : sample::paragraphs(sample::book(1), index + 1)) {
        // The size is read before the paragraph is added, so paragraphs count from 0: the second
        // one of chapter 2 begins with "2-1".
        all.append(u"%1-%2"_s.arg(index).arg(all.size()) + text);
    }
    return all;
}

qsizetype NovelSite::fetchesOf(int index) const {
    return site.requestsTo(chapterPath(index)).size();
}

}  // namespace qoru
