/*
 * Builds a rule file as UTF-8 JSON, so that an import can be measured with as many rules as
 * wanted. The content depends on the count alone, so runs stay comparable.
 */
#pragma once

#include "model/site_rule.h"
#include "utils/json.h"

namespace qoru::bench {

/// Rules of a usual size, named "站点0", "站点1" and so on.
inline QByteArray largeRuleFile(int count) {
    const QString selector = u"div.book-list > ul > li a.title@text"_s;
    const SearchRule list{
        u"/search?q=$keyWord"_s, selector, selector, selector, selector, selector, selector, selector};
    Json rules = Json::object();
    for (int i = 0; i < count; ++i) {
        SiteRule rule{.siteName = u"站点%1"_s.arg(i), .host = u"https://site%1.test"_s.arg(i), .searchRule = list};
        // Repeated only to give each rule a script of some length.
        rule.loadJs = u"function sign(text) { return tools.md5Encode(text); }\n"_s.repeated(10);
        rule.discoverRules = {{u"分类"_s, 0, list}, {u"排行"_s, 1, list}};
        rule.chapterRule = ChapterRule{.list = selector, .title = selector, .url = selector};
        rule.contentRule = ContentRule{.content = selector};
        // The index serves as the member's key, "0", "1" and so on, so no two rules collide. A
        // count of 0 leaves an empty object.
        jsonAppendMember(rules, std::to_string(i), rule.toJson());
    }
    return jsonEncodeUtf8(rules);
}

}  // namespace qoru::bench
