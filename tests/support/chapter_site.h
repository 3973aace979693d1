#pragma once

#include "database/site_rule_manage.h"
#include "support/books.h"
#include "support/test_site.h"
#include "support/waiting.h"
#include "utils/json.h"
#include "widget/route_arguments.h"

namespace qoru {

/// A site for a reader's tests, with its stored rule and an item of three chapters. A chapter has the
/// lines that the test gives it, and is missing until then. Needs an open library.
struct ChapterSite : TestSite {
    explicit ChapterSite(qint64 siteType) {
        item->siteType = siteType;
        rule.siteId = *item->siteId;
        rule.siteType = siteType;
        rule.host = url();
        rule.contentRule = {.content = u"@js:return JSON.parse(result)"_s};
        storeRule();
    }

    void storeRule() const { await(SiteRuleManage::update(rule)); }

    /// Takes another rule, and an item of its site that has no chapter list yet.
    void adopt(const SiteRule& other, const QString& itemUrl) {
        rule = other;
        storeRule();
        *item = SearchItem(*item->name, rule.siteId, *rule.siteName, rule.siteType, itemUrl);
    }

    /// Chapters count from 0.
    static QString pathOf(int chapter) { return u"/b/1/%1.html"_s.arg(chapter + 1); }
    static SiteReply replyOf(const QStringList& lines) { return SiteReply::json(jsonEncode(lines)); }
    void serve(int chapter, const QStringList& lines) { route(pathOf(chapter), replyOf(lines)); }

    RouteArguments readerArguments() const { return RouteArguments("siteRule", rule).with("searchItem", item); }

    SiteRule rule;
    std::shared_ptr<SearchItem> item = std::make_shared<SearchItem>(book(1));
};

}  // namespace qoru
