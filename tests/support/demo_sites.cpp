/*
 * Gathers the rules of the sample sites, gives each a description, an icon and a layout, and
 * serves them all as one JSON object keyed by site name. A site with discover rules also gets a
 * first tab made from its own first one.
 */
#include "support/demo_sites.h"

#include "model/options.h"
#include "support/sample_art.h"
#include "support/sample_sites.h"
#include "utils/json.h"

namespace qoru::sample {
namespace {

SiteRule dressed(SiteRule rule, const QString& description, DisplayType layout) {
    rule.desc = description;
    rule.icon = u"/icons/%1.png"_s.arg(rule.siteName->front());
    rule.searchRule->displayType = qint64(layout);
    if (!rule.discoverRules) return rule;

    DiscoverRule all = rule.discoverRules->first();
    // The copied tab still has its old name here, which is cut out of the address. Renaming it
    // first would leave the old name in the address.
    all.searchRule->requestUrl->remove(*all.name);
    all.name = u"全部"_s;
    rule.discoverRules->prepend(all);
    for (DiscoverRule& tab : *rule.discoverRules) tab.searchRule->displayType = qint64(layout);
    return rule;
}

}  // namespace

QList<SiteRule> addDemoSites(TestSite& site) {
    addPictures(site);
    QList<SiteRule> rules = {
        dressed(addNovelSite(site), u"武侠、历史、都市与科幻小说"_s, DisplayType::list),
        dressed(addNovelSite(site, Charset::gbk), u"一家老站，网页是 GBK 编码"_s, DisplayType::grid2),
        dressed(addApiSite(site), u"只能搜索的小说接口"_s, DisplayType::list),
        dressed(addComicSite(site), u"封面和内页都要解密的漫画"_s, DisplayType::gridAuto),
        dressed(addVideoSite(site), u"有两条线路的剧集"_s, DisplayType::grid1),
        dressed(addWebPageSite(site), u"以网页阅读的连载专栏"_s, DisplayType::list2),
        dressed(addAudioSite(site), u"要带上请求头才能收听的有声书"_s, DisplayType::list),
    };
    Json file = Json::object();
    qint64 level = rules.size();
    for (SiteRule& rule : rules) {
        // Levels fall from 7 to 1 in list order, and are set before toJson() so that the served
        // file has them too.
        rule.level = level--;
        jsonAppendMember(file, rule.siteName->toStdString(), rule.toJson());
    }
    site.route(kRuleFilePath, SiteReply::json(jsonEncode(file)));
    return rules;
}

}  // namespace qoru::sample
