/*
 * Works the list of stored rules in the running app: importing from the network, a file or the
 * clipboard, exporting, filtering, pinning, copying and deleting. The tests and the app share one
 * database. A test fills it through SiteRuleManage before opening the list, acts by captions, and
 * then compares the stored names with what the page shows. Damaged records and imports that fail
 * or hang must leave the other rules as they were.
 */
#include <QDir>
#include <QStandardPaths>

#include <sys/stat.h>

#include "database/data_base_utils.h"
#include "database/search_history_manage.h"
#include "database/site_rule_manage.h"
#include "database/sqlite.h"
#include "page/home/cache_clearing.h"
#include "platform/desktop.h"
#include "support/demo_sites.h"
#include "support/file_manager.h"
#include "support/running_app.h"
#include "support/sample_sites.h"
#include "utils/files.h"
#include "utils/json.h"

namespace qoru {
namespace {

using testing::ElementsAre;

// Gives the names in the order of SiteRuleManage::all(), so tests can check the sorting as well.
QStringList storedNames() {
    QStringList names;
    for (const SiteRule& rule : SiteRuleManage::all()) names.append(rule.siteName.value_or(QString()));
    return names;
}

QList<SiteRule> fiveRules(TestSite& site) {
    QList<SiteRule> rules = {sample::addNovelSite(site), sample::addNovelSite(site, Charset::gbk),
                             sample::addApiSite(site), sample::addComicSite(site), sample::addVideoSite(site)};
    // Levels fall from 5 to 1. The highest is listed first, so the stored order equals the order
    // here.
    for (qsizetype place = 0; place < rules.size(); ++place) rules[place].level = rules.size() - place;
    // Gives the search for "GBK" exactly one rule to find.
    rules[1].desc = "GBK 编码";
    return rules;
}

class RuleListPage : public testing::Test {
protected:
    void openList() {
        app.click("我的");
        app.click("管理站点");
    }

    // Stores the rules before the list opens, so tests adjust them first.
    void openFilledList() {
        await(SiteRuleManage::updateAll(rules));
        openList();
    }

    // Clicks two captions in turn, which serves for menus as well as for a button and its
    // confirmation.
    void choose(const QString& menu, const QString& entry) {
        app.click(menu);
        app.click(entry);
    }

    TestSite site;
    QList<SiteRule> rules = fiveRules(site);
    RunningApp app;
};

TEST_F(RuleListPage, ANewUserImportsTheDemoSitesAndSearches) {
    // One site is unticked in the picker, so one fewer is imported.
    const qsizetype picked = sample::addDemoSites(site).size() - 1;
    choose("发现", "网络导入");
    app.type(site.url(sample::kRuleFilePath));
    app.screenshots("import");
    app.press(Qt::Key_Return);
    app.click("老书屋");
    app.screenshots("import-picker");
    app.click(u"导入 %1 条"_s.arg(picked));
    EXPECT_TRUE(app.sees(u"已导入 %1 条规则"_s.arg(picked)));
    EXPECT_EQ(storedNames().size(), picked);
    EXPECT_FALSE(storedNames().contains("老书屋"));

    choose("青石书屋", "搜索");
    ASSERT_EQ(app.navigator().currentRoute(), "/discover/searchOnSite");
    // Lets the new page come to rest, so that the typed keys reach its field.
    app.settle();
    app.type(sample::book(3).title);
    app.press(Qt::Key_Return);
    EXPECT_TRUE(app.seesPart(sample::book(3).author));
    EXPECT_EQ(site.requestsTo("/novel/list").last().query("q"), sample::book(3).title);
}

TEST_F(RuleListPage, ADamagedRuleHidesNoOtherAndCanBeRemoved) {
    await(SiteRuleManage::updateAll(rules));
    // Writes a record of a single zero byte over its own connection, past the manager, which would
    // not store one.
    SqliteConnection(DataBaseUtils::path())
        .run("UPDATE SiteRule SET record = x'00' WHERE recordId = ?", fastHash(rules[2].siteId));
    await(SiteRuleManage::update(rules[0]));  // So that the lists read the store again.
    for (const char* keyword : {"甲", "乙"}) await(SearchHistoryManage::addAndUpdateSearchKey({keyword, 1}));
    SqliteConnection(DataBaseUtils::path())
        .run("UPDATE SearchHistoryItem SET record = x'00' WHERE recordId = ?", SearchHistoryItem{"甲", 1}.recordId());
    // As with the rules above, a regular write makes the damage show.
    await(SearchHistoryManage::addAndUpdateSearchKey({"丙", 2}));
    const QString told = u"有 1 条站点规则已损坏，无法读取"_s;

    app.click("发现");
    EXPECT_TRUE(app.sees(*rules[0].siteName) && app.sees(*rules[4].siteName));
    EXPECT_TRUE(app.sees(told));
    app.screenshots("sites-damaged");

    app.click("搜索");
    EXPECT_TRUE(app.sees("乙") && app.sees(u"有 1 条搜索记录已损坏，无法读取"_s));
    app.screenshots("keywords-damaged");
    app.click("删除已损坏");
    // Removing the damaged keywords leaves the notice about the rules alone: it is still expected
    // in the list below.
    EXPECT_TRUE(app.seesNo(u"有 1 条搜索记录已损坏，无法读取"_s));
    app.type(sample::book(3).title);
    app.press(Qt::Key_Return);
    EXPECT_TRUE(app.seesPart(sample::book(3).author)) << "the other sites are searched";
    app.press(Qt::Key_Escape);

    openList();
    EXPECT_TRUE(app.sees(*rules[1].siteName) && app.sees(told));
    app.screenshots("rules-damaged");
    app.click("删除已损坏");
    EXPECT_TRUE(app.sees(u"已删除 1 条已损坏的站点规则"_s));
    EXPECT_TRUE(app.seesNo(told));
    EXPECT_EQ(storedNames().size(), 4);
    // The ids are counted beside the decoded rules, to tell a removed record from one that is
    // merely passed over.
    EXPECT_EQ(SiteRuleManage::collection().ids().size(), 4);
}

TEST_F(RuleListPage, ExportedRulesComeBackUnchanged) {
    const FileManager fileManager;
    // States that an export could easily lose: a disabled rule, two rules of the same name and a
    // pinned one.
    rules[0].enable = false;
    rules[1].siteName = rules[2].siteName;
    rules[3].topTime = 7;
    openFilledList();
    const Json before = SiteRuleManage::backup().json;

    choose("更多", "导出全部");
    ASSERT_TRUE(waitUntil([&] { return !fileManager.opened.isEmpty(); }));
    const QString folder = fileManager.opened.at(0);
    const QFileInfo exported = QDir(folder).entryInfoList(QDir::Files).at(0);
    EXPECT_TRUE(app.seesPart("已导出到 " + exported.filePath()));
    app.screenshots("rules-exported");
    EXPECT_TRUE(folder.startsWith(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/qoru/"));
    // Other users of the machine must not be able to read the exported rules.
    EXPECT_FALSE(exported.permission(QFile::ReadOther));
    // Exports are the user's own files, so clearing the caches has to spare them.
    await(clearCaches());
    EXPECT_TRUE(exported.exists());

    choose("更多", "删除全部");
    app.click("删除");
    EXPECT_TRUE(app.sees("还没有站点"));
    app.screenshots("rules-empty");

    choose("添加", "文件导入");
    app.click(exported.fileName());
    app.click("导入 5 条");
    EXPECT_TRUE(app.sees("已导入 5 条规则"));
    EXPECT_EQ(SiteRuleManage::backup().json, before);

    // Opening the folder fails from here on, yet the second export must still be written, which
    // makes two files.
    const FileManager failing(FileManager::fails);
    app.rightClick("灯塔影院");
    app.click("导出");
    EXPECT_TRUE(app.seesPart("无法打开 " + folder));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);
}

TEST_F(RuleListPage, FiltersPinsCopiesAndDeletes) {
    rules[1].enable = false;
    openFilledList();
    app.rightClick("灯塔影院");
    app.screenshots("rules-actions");
    app.click("置顶");
    // Pinning lifts the rule with the lowest level to the front.
    ASSERT_TRUE(waitUntil([] { return storedNames().first() == "灯塔影院"; }));
    app.screenshots("rules");

    choose("type", "已禁用");
    EXPECT_TRUE(app.seesNo("青石书屋"));
    choose("操作", "创建副本");
    app.press(Qt::Key_Return);
    // The copy brings the count from 5 to 6, and the original stays.
    EXPECT_TRUE(app.sees("老书屋 副本"));
    EXPECT_TRUE(app.sees("老书屋"));

    choose("type", "全部");
    // Finds the GBK rule and its copy, which has the same description.
    app.fill("搜索名称或host或简介", "GBK");
    choose("更多", "多选");
    // Selects both matches, then clears the query. The selection outlives the filter, so the comic
    // site makes it three.
    choose("全选", "清除");
    app.click("纸鸢漫画");
    app.screenshots("rules-selecting");
    app.click("复制到剪贴板");
    EXPECT_TRUE(app.sees("已复制 3 条规则到剪贴板"));
    EXPECT_EQ(jsonDecode(clipboardText()).size(), 3);

    // A cancelled deletion keeps all six. The confirmed one below leaves 6 - 3 = 3.
    choose("删除", "取消");
    EXPECT_EQ(storedNames().size(), 6);
    app.click("删除");
    EXPECT_TRUE(app.sees("删除 3 条规则？"));
    app.click("删除");
    EXPECT_TRUE(app.seesNo("纸鸢漫画"));
    EXPECT_THAT(storedNames(), ElementsAre("灯塔影院", "青石书屋", "云端书库"));
}

TEST_F(RuleListPage, AnotherQueryShowsItsRulesFromTheTop) {
    QList<SiteRule> many;
    for (int number = 1; number <= 40; ++number) {
        SiteRule rule = rules[0];
        // Without an id of its own, each rule would replace the one before it in the store.
        rule.siteId = SiteRule::newSiteId();
        rule.siteName = u"站点 %1"_s.arg(number, 2, 10, QChar(u'0'));
        rule.desc = number % 2 == 0 ? u"偶数"_s : u"奇数"_s;
        // Levels fall from 99 to 60, so the rules are listed by number.
        rule.level = 100 - number;
        many.append(rule);
    }
    await(SiteRuleManage::updateAll(many));
    openList();
    app.wheel(40, app.centreOf("站点 01"));
    ASSERT_TRUE(app.sees("站点 40"));

    // Rule 40 is even and matches too. Seeing 02 but not 40 therefore shows that the list went
    // back to its top.
    app.fill("搜索名称或host或简介", "偶数");
    EXPECT_TRUE(app.sees("站点 02"));
    EXPECT_TRUE(app.seesNo("站点 40"));
    app.screenshots("rules-filtered");
}

TEST_F(RuleListPage, WhatFailsToImportLeavesTheStoredRulesAlone) {
    openFilledList();
    setClipboardText("hello");
    choose("添加", "剪贴板导入");
    EXPECT_TRUE(app.seesPart("不是 JSON"));
    app.click("确定");
    setClipboardText(R"([{"siteName": "甲"},
        {"siteName": "乙"},])");
    choose("添加", "剪贴板导入");
    EXPECT_TRUE(app.seesPart("JSON 有误或不完整"));
    // The bracket after the stray comma stands at column 27 of the second line, counting its eight
    // leading spaces.
    EXPECT_TRUE(app.seesPart("JSON格式错误(第2行第27列)"));
    app.screenshots("import-slip");
    app.click("确定");

    // Typed into the picker: neither may be read, as neither ends.
    const QString pipe = QDir::home().filePath("pipe.json");
    // A pipe without a writer would block its reader. Both names end in .json, so it must be the
    // kind of file that is checked.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString device = QDir::home().filePath("zero.json");
    ASSERT_TRUE(QFile::link("/dev/zero", device));
    for (const QString& path : {pipe, device}) {
        choose("添加", "文件导入");
        app.fill("文件或文件夹的路径", path);
        app.press(Qt::Key_Return);
        EXPECT_TRUE(app.seesPart(u"无法读取 %1: 这不是普通文件"_s.arg(path))) << path;
        app.click("确定");
    }

    // Its script would call "/ran" if it were executed. Importing must not do that, which the last
    // line of the test checks.
    const Json fresh = {
        {"siteName", "新站"}, {"siteType", "abc"}, {"loadJs", u"tools.http.get('%1')"_s.arg(site.url("/ran"))}};
    // Carries the id of a stored rule but cannot be read, so it must not replace that rule.
    const Json broken = {{"siteName", "坏站"}, {"siteId", rules[0].siteId}, {"discoverRules", {1}}};
    setClipboardText(jsonEncode({{"a", fresh}, {"b", broken}, {"c", rules[1].toJson()}}));
    choose("添加", "剪贴板导入");
    EXPECT_TRUE(app.sees("将覆盖"));
    // The new rule and the one already stored, which is marked as overwriting; the broken one is
    // not counted.
    app.click("导入 2 条");
    EXPECT_TRUE(app.sees("已导入 2 条规则，1 条失败"));
    EXPECT_TRUE(app.seesPart("坏站"));
    EXPECT_TRUE(app.seesPart("新站: 类型不符，未导入 siteType"));
    app.screenshots("import-failures");
    app.click("确定");

    choose("添加", "网络导入");
    // A path that the site does not have, a site already gone, and an address without a scheme.
    for (const QString& address : {site.url("/missing"), TestSite().url("/dead"), u"rules.json"_s}) {
        app.fill("https://…/rules.json", address);
        app.click("导入");
        EXPECT_TRUE(app.sees("导入失败")) << address;
        app.screenshot("import-failed-" + address.section(u'/', -1));
        app.click("确定");
    }
    // The five stored rules keep their order, and only the new one has joined them, at the end.
    EXPECT_THAT(storedNames(), ElementsAre("青石书屋", "老书屋", "云端书库", "纸鸢漫画", "灯塔影院", "新站"));
    EXPECT_TRUE(site.requestsTo("/ran").isEmpty());
}

TEST_F(RuleListPage, ADownloadThatHangsCanBeCancelled) {
    // Held back until the end of the test, so the download stays under way as long as needed. The
    // route refers to it, so it has to live on until then.
    const Completer<SiteReply> answer;
    site.routeWaiting("/slow", [&](const SiteRequest&) { return answer.future(); });
    openList();
    app.click("网络导入");
    app.type(site.url("/slow"));
    app.click("导入");
    EXPECT_TRUE(app.sees("正在下载…"));
    app.screenshot("import-busy");
    app.click("取消");
    EXPECT_TRUE(app.sees("导入"));
    // Cancelling ends the download but not the import page, where another address can be tried.
    EXPECT_EQ(app.navigator().currentRoute(), "/improtRule");
    // Answers the request at last, so that the site's handler is not left waiting.
    answer.complete(SiteReply());
}

}  // namespace
}  // namespace qoru
