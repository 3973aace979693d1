/*
 * Checks how a SiteRule is read from JSON and written back, which malformed input it tolerates,
 * and how rules are sorted. Reading is lenient for members of the rule itself but strict for
 * discover tabs, where a wrong kind throws. An old single discover rule is turned into tabs while
 * reading, one for each category found in its moreKeys.
 */
#include "model/site_rule.h"

#include "support/testing.h"
#include "utils/json.h"

namespace qoru {
namespace {

SiteRule read(const QString& text) {
    return SiteRule::fromJson(jsonDecode(text));
}

TEST(SiteRule, AFullRuleIsWrittenBackKeyForKey) {
    // Values differ within each nested rule, so that two members mixed up would show. The empty
    // last tab has to come back as {}, without defaults filled in.
    const Json full = jsonDecode(R"({
        "siteName": "站", "siteId": "id", "createTime": 1, "modifiedTime": 2, "host": "h", "icon": "i",
        "coverDecryptJs": "c", "level": 0, "httpHeaders": "{}", "desc": "d", "enable": false, "loadJs": "l",
        "siteType": 4, "loginUrl": "u", "version": "v", "topTime": 3, "switchLongPressWithList": true,
        "switchNetworkAdapter": false,
        "searchRule": {"requestUrl": "1", "list": "2", "title": "3", "author": "4", "cover": "5", "tags": "6",
            "desc": "7", "lastChapter": "8", "detailUrl": "9", "moreKeys": "a", "jsParse": "b", "nextUrl": "c",
            "displayType": 0},
        "detailRule": {"requestUrl": "1", "cover": "2", "tags": "3", "author": "4", "desc": "5", "url": "6",
            "moreKeys": "7", "jsParse": "8"},
        "chapterRule": {"requestUrl": "1", "list": "2", "title": "3", "url": "4", "updateTime": "5", "nextUrl": "6",
            "moreKeys": "7", "jsParse": "8", "roads": "9", "roadName": "a"},
        "contentRule": {"requestUrl": "1", "content": "2", "nextUrl": "3", "moreKeys": "4", "jsParse": "5",
            "preLoad": false},
        "discoverRules": [{"name": "n", "index": 0, "searchRule": {}}, {}]})");
    EXPECT_EQ(jsonEncode(SiteRule::fromJson(full).toJson()), jsonEncode(full));
}

TEST(SiteRule, WrongKindsReadAsAbsentAndEmptyValuesAreNotWritten) {
    const QString text = R"({"siteId": "", "createTime": 5, "modifiedTime": 6, "siteType": "4", "level": 2.0,
        "enable": "false", "host": "", "icon": 1, "searchRule": "x", "detailRule": {"url": ""}, "contentRule": [],
        "discoverRule": {"list": "li"}, "discoverRules": []})";
    const SiteRule rule = read(text);
    // A wrong kind falls back to the default: level 2.0 becomes 0 and enable "false" becomes true.
    // The names come in the order of writing, not that of the text, and empty texts are not among
    // them.
    EXPECT_THAT(SiteRule::unreadMembers(jsonDecode(text)),
                testing::ElementsAre("icon", "level", "enable", "siteType", "searchRule", "contentRule"));
    EXPECT_EQ(jsonEncode(rule.toJson()),
              R"({"createTime":5,"modifiedTime":6,"level":0,"enable":true,"siteType":0,)"
              R"("switchLongPressWithList":false,"switchNetworkAdapter":false,"searchRule":{}})");
    EXPECT_EQ(rule.discoverRule->list, "li");
    // The legacy rule stays with the rule that was read: neither toJson() nor copyWith() passes it
    // on.
    EXPECT_FALSE(rule.copyWith().discoverRule);
    // A rule without an id gets a new one at each reading.
    EXPECT_NE(read("{}").siteId, read("{}").siteId);
}

TEST(SiteRule, RefusesTabsThatAreNoObjects) {
    for (const char* text : {"[]", R"({"discoverRules": [null]})", R"({"discoverRule": [1]})",
                             R"({"discoverRules": [{"searchRule": "x"}]})"}) {
        EXPECT_THROW(read(text), TypeError) << text;
    }
}

TEST(SiteRule, TurnsALegacyDiscoverRuleIntoTabs) {
    const auto tabsOf = [](const QString& request, const QString& moreKeys) {
        const Json legacy = {{"requestUrl", request}, {"list", "li"}, {"moreKeys", moreKeys}};
        return *SiteRule::fromJson({{"discoverRule", legacy}}).discoverRules;
    };
    const QString categories =
        R"({"list": [{"title": "A"}, null, {"title": "B", "requestFilters": [{"key": "k", "items": [{"value": 5}]}]}]})";

    const auto tabs = tabsOf("@js:return params.tabIndex", categories);
    ASSERT_EQ(tabs.size(), 2);
    // The null category is skipped before counting, so B gets index 1, not 2. That index is set by
    // a line put right after "@js:", and the filter takes the value of its first choice, the
    // number 5 turned into text.
    EXPECT_EQ(
        jsonEncode(tabs[1].toJson()),
        R"({"name":"B","index":1,"searchRule":{"requestUrl":"@js:\nparams.tabIndex = 1;\nreturn params.tabIndex",)"
        R"("list":"li","moreKeys":"{\"requestFilters\":[{\"items\":[{\"title\":null,\"value\":\"5\"}],)"
        R"(\"key\":\"k\",\"value\":\"5\"}]}"}})");
    // Without "@js:" the address is no script and stays as it is, even with the same words in it.
    EXPECT_EQ(tabsOf("/params.tabIndex", categories)[1].searchRule->requestUrl, "/params.tabIndex");
    EXPECT_TRUE(tabsOf("/", "not json").isEmpty());
    // One entry that is no object costs all the tabs, A included.
    EXPECT_TRUE(tabsOf("/", R"({"list": [{"title": "A"}, 1]})").isEmpty());
}

TEST(SiteRule, OrdersByPinThenLevelThenAge) {
    const QList<SiteRule> ordered = {
        {.createTime = 9, .topTime = 2},
        {.createTime = 9, .level = 9, .topTime = 1},
        {.createTime = 9, .level = 1},
        {.createTime = 1},
        {.createTime = 2},
    };
    // Starts in reverse, so that the sort has work to do. A higher topTime wins whatever the
    // level, then a higher level, then a smaller createTime.
    QList<SiteRule> rules(ordered.rbegin(), ordered.rend());
    std::sort(rules.begin(), rules.end(), ruleOrder);
    EXPECT_TRUE(rules == ordered);
}

}  // namespace
}  // namespace qoru
