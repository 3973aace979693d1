/*
 * Edits site rules at two levels. The first fixture runs the whole app and works it by its
 * captions, from the rule list through the editor into the debugger. The second opens only the
 * editor's controller in a bare navigator, to check refusals, the login cookie and a failing
 * database. In both, edits stay in the editor until saving succeeds, so the tests look into
 * SiteRuleManage before and after a save.
 */
#include "api/http/debug_log.h"
#include "database/data_base_utils.h"
#include "database/site_rule_manage.h"
#include "page/edit_site/edit_site_controller.h"
#include "platform/desktop.h"
#include "support/library_fixture.h"
#include "support/running_app.h"
#include "support/sample_sites.h"
#include "support/stub_routes.h"
#include "utils/json.h"

namespace qoru {
namespace {

// Starts on the rule list with nothing stored; the sample rule gets there only through
// openStoredRule.
class RuleEditorPage : public testing::Test {
protected:
    void SetUp() override { app.navigator().open("/manageSite"); }

    // Stores the rule as it stands now, so tests change it before this call.
    void openStoredRule() {
        await(SiteRuleManage::update(rule));
        app.click(*rule.siteName);
    }

    // Escape closes the text editor and keeps what was filled in.
    void setField(const QString& caption, const QString& text) {
        app.click("edit " + caption);
        app.fill("editor", text);
        app.press(Qt::Key_Escape);
    }

    // Reads the store only after the success message is seen. It returns the first stored rule,
    // which is the edited one in the tests that use it.
    SiteRule saved() {
        app.click("保存");
        EXPECT_TRUE(app.sees("保存成功"));
        return SiteRuleManage::all().at(0);
    }

    TestSite site;
    SiteRule rule = sample::addNovelSite(site);
    RunningApp app;
};

TEST_F(RuleEditorPage, WritesDebugsAndSavesANewRule) {
    app.click("添加");
    app.click("新建站点");
    // In a small window a message could easily cover the field that it asks for, which the toast
    // checks below rule out.
    app.resize(400, 700);
    app.click("保存");
    EXPECT_TRUE(app.sees("请填写站点名称 (siteName)"));
    EXPECT_FALSE(app.toastBox().intersects(app.boundsOf("edit 站点名称 (siteName)"))) << "it leaves the field in sight";
    app.screenshots("editor-asks");
    setField("站点名称 (siteName)", "我的站点");
    app.click("保存");
    EXPECT_TRUE(app.sees("请填写站点地址 (host)"));
    EXPECT_FALSE(app.toastBox().intersects(app.boundsOf("edit 站点地址 (host)")));
    // Two refused saves must have written nothing.
    EXPECT_TRUE(SiteRuleManage::all().isEmpty());
    setField("站点地址 (host)", site.url());
    app.screenshots("editor");
    // Not an integer: the editor says so and the level stays 0, as the stored rule shows at the
    // end.
    setField("优先级 (level)", "high");
    EXPECT_TRUE(app.sees("优先级必须是整数"));
    app.wheel(20);
    app.screenshots("editor-end");
    app.click("站点类型");
    app.click("文字");
    app.click("点击阅读，长按看详情");

    app.click("搜索");
    setField("请求 (requestUrl)", "/novel/list?page=1&q=$keyWord");
    setField("列表 (list)", "ul.books > li");
    setField("名字 (title)", "h3@text");
    // The script logs one line and then calls a function that does not exist. The book must still
    // be listed by its title, with one error and one log entry beside it.
    setField("作者 (author)", "@js:console.log('hi'); oops()");
    app.click("调试");
    app.screenshots("debug-idle");
    app.type(sample::book(3).title);
    app.press(Qt::Key_Return);
    EXPECT_TRUE(app.sees("1. " + sample::book(3).title));
    app.click("1 个错误");
    EXPECT_TRUE(app.seesPart("[searchRule.authors]"));
    app.screenshots("debug-log");
    app.click("日志 1");
    EXPECT_TRUE(app.sees("hi"));
    app.click("清空");
    EXPECT_TRUE(app.sees("没有记录"));
    app.click("返回");
    EXPECT_TRUE(app.seesNo("1 个错误"));
    // Nothing is typed again: the keyword is still in place, so Return repeats the run and its
    // error.
    app.press(Qt::Key_Return);
    EXPECT_TRUE(app.sees("1 个错误"));
    app.click("返回");
    // The debug log is shared state and must close when the debugger is left.
    EXPECT_TRUE(waitUntil([] { return !debugLog().open; }));
    // The debugger worked on the unsaved rule, so the store is still empty.
    EXPECT_TRUE(SiteRuleManage::all().isEmpty());

    const SiteRule stored = saved();
    EXPECT_TRUE(app.sees("我的站点"));
    EXPECT_EQ(stored.siteType, SiteType::novel);
    EXPECT_EQ(stored.level, 0);
    EXPECT_TRUE(stored.switchLongPressWithList);
    EXPECT_EQ(stored.searchRule->list, "ul.books > li");
    // Not set anywhere in this test, so it comes from the editor's defaults for a new rule.
    EXPECT_EQ(stored.contentRule->preLoad, true);
}

// Follows the links from result to result: a tab's books, a book's chapters, a chapter's text.
// Each step takes its input from the one before, with nothing typed.
TEST_F(RuleEditorPage, TheDebuggerLeadsFromATabToAChapter) {
    openStoredRule();
    app.click("发现");
    app.click(sample::genres()[1]);
    app.screenshots("editor-tab");
    app.click("调试");
    EXPECT_TRUE(app.seesPart("6 条结果"));
    app.screenshots("debug-data");
    app.click("响应");
    EXPECT_TRUE(app.sees("状态 200"));
    app.screenshots("debug-response");
    app.click("数据");
    app.click("next 目录");
    EXPECT_TRUE(app.seesPart("45 个章节"));
    // Places count from 0, so 1 is the second chapter, while sample::paragraphs counts chapters
    // from 1 and is asked for 2.
    app.click({"next 正文", 1});
    const sample::Book book = sample::booksMatching(sample::genres()[1]).first();
    EXPECT_TRUE(app.seesPart(sample::paragraphs(book, 2).first()));
    app.click("协议");
    // The chapter's text runs over more than one page, so the protocol must show the request for
    // page 2.
    EXPECT_TRUE(app.seesPart("chapter=2&page=2"));
    app.screenshots("debug-protocol");

    app.click("详情");
    // No address was entered, yet the run shows the book reached above.
    app.click("运行");
    EXPECT_TRUE(app.seesPart(book.description));
    app.fill("input", "/missing");
    app.press(Qt::Key_Return);
    EXPECT_TRUE(app.sees("运行失败"));
    app.screenshots("debug-failed");
}

TEST_F(RuleEditorPage, TheDebuggerFindsNothingToDiscoverOnARuleWithoutTabs) {
    // Empties the list but keeps it present. The run must end as one without data, not as a failed
    // one.
    rule.discoverRules->clear();
    openStoredRule();
    app.click("发现");
    app.click("调试");
    app.click("运行");
    EXPECT_TRUE(app.seesPart("没有数据"));
    EXPECT_TRUE(app.seesNo("运行失败"));
    app.screenshots("debug-no-tabs");
}

TEST_F(RuleEditorPage, AddsCopiesAndRemovesTabs) {
    rule.discoverRules->resize(2);
    openStoredRule();
    app.click("发现");
    // Copies the second of two tabs. Deleting the first one and adding another leaves the old
    // second tab, its copy and the new one.
    app.click({"复制分页", 1});
    app.fill("分页名称", "副本");
    app.press(Qt::Key_Return);
    app.click("删除分页");
    app.click("删除");
    app.click("添加分页");
    app.type("新的");
    app.press(Qt::Key_Return);

    app.click("快速分类");
    app.screenshots("category-empty");
    // Windows line ends on purpose: the JSON below must hold plain \n.
    setClipboardText("sort\r\n最新::1\r\n最热::2\r\n");
    app.press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(app.sees("sort 有 2 个选项"));
    app.screenshots("category");
    app.click("JSON");
    EXPECT_TRUE(app.sees(R"({"requestFilters":"sort\n最新::1\n最热::2"})"));
    // The second click leaves the JSON view, so that the text field is there for the next input.
    app.click("JSON");
    app.click("复制");
    // A key without any choices cannot be converted. The JSON copied before this is still on the
    // clipboard for the paste below.
    app.fill("categories", "no choices");
    EXPECT_TRUE(app.sees("无法转换"));
    app.screenshot("category-failed");
    app.click("返回");
    app.click("edit 筛选 (moreKeys)");
    // Waits for the editor, since the paste goes to whatever has the focus.
    app.find("editor");
    app.press(Qt::Key_V, Qt::ControlModifier);
    app.click("返回");
    app.click("返回");
    app.screenshots("editor-tabs");

    const QList<DiscoverRule> tabs = saved().discoverRules.value();
    ASSERT_EQ(tabs.size(), 3);
    EXPECT_EQ(tabs[0], rule.discoverRules->at(1));
    EXPECT_EQ(tabs[1], (DiscoverRule{"副本", 2, tabs[0].searchRule}));
    EXPECT_EQ(tabs[2].name, "新的");
    // The short form is stored expanded. The key's own value becomes that of its first choice,
    // here "1".
    EXPECT_EQ(tabs[2].searchRule->moreKeys,
              R"({"requestFilters":[{"items":[{"title":"最新","value":"1"},{"title":"最热","value":"2"}],)"
              R"("key":"sort","value":"1"}]})");
}

TEST_F(RuleEditorPage, AsksBeforeLosingChangesAndBeforeADuplicate) {
    // An old time, so that the save at the end must visibly move it on.
    rule.modifiedTime = 1;
    rule.contentRule.reset();
    // Another id on the same host. Once the opened rule takes this name too, saving it has to ask
    // about a duplicate.
    const SiteRule other = rule.copyWith({.siteId = "other", .siteName = "别站", .createTime = rule.createTime + 1});
    await(SiteRuleManage::update(other));
    openStoredRule();
    // Nothing was edited, so the editor closes without a question and the list is there for the
    // next click.
    app.click("返回");

    app.click(*rule.siteName);
    setField("站点名称 (siteName)", "别站");
    app.click("返回");
    app.screenshots("editor-unsaved");
    app.click("继续编辑");
    app.click("保存");
    EXPECT_TRUE(app.sees("站点重复"));
    app.click("取消");
    app.click("返回");
    app.click("不保存");
    EXPECT_TRUE(app.sees("管理站点"));
    // Discarding leaves the stored rule as it was: opening it in the editor has not even filled in
    // the missing contentRule.
    EXPECT_EQ(SiteRuleManage::all().first(), rule);

    app.click(*rule.siteName);
    setField("版本 (version)", "2");
    app.click("返回");
    // This time the save button pressed is the one in the question that going back brings up.
    const SiteRule stored = saved();
    EXPECT_EQ(stored.version, "2");
    EXPECT_GT(stored.modifiedTime, 1);
}

class RuleEditor : public LibraryTest {
protected:
    // The reference holds only while the page is open.
    EditSiteController& open(const SiteRule& rule) {
        navigator.open("/edit", {"siteRule", rule});
        return *navigator.top<EditSiteController>();
    }

    Navigator navigator{stubRoutes({"/login"}, {route<EditSiteController>("/edit")})};
};

// One refusal is shown at a time: the name is asked for before the host, and a host of blanks
// counts as missing. The list ["a"] is valid JSON but still refused, as headers need an object.
TEST_F(RuleEditor, RefusesARuleWithoutANameOrAHostOrWithHeadersThatAreNoObject) {
    const struct {
        SiteRule rule;
        QString refusal;
    } cases[] = {
        {{}, "请填写站点名称 (siteName)"},
        {{.siteName = "站", .host = " "}, "请填写站点地址 (host)"},
        {{.siteName = "站", .host = "https://a.test", .httpHeaders = "User-Agent: a"},
         "请求头 (httpHeaders) 必须是 JSON 对象"},
        {{.siteName = "站", .host = "https://a.test", .httpHeaders = R"(["a"])"},
         "请求头 (httpHeaders) 必须是 JSON 对象"},
    };
    for (const auto& c : cases) {
        // A navigator opens no route twice on top of itself.
        Navigator pages{stubRoutes({}, {route<EditSiteController>("/edit")})};
        pages.open("/edit", {"siteRule", c.rule});
        auto& editor = *pages.top<EditSiteController>();
        const ToastSpy toasts;
        // The refusal must lead back from another tab to tab 0, with the editor still open.
        editor.setProperty("tab", 3);
        editor.save();
        EXPECT_EQ(toasts.messages, QStringList{c.refusal});
        EXPECT_EQ(editor.property("tab"), 0);
        EXPECT_EQ(pages.top(), &editor);
    }
    EXPECT_TRUE(SiteRuleManage::all().isEmpty());
}

TEST_F(RuleEditor, ALoginsCookieJoinsTheHeadersButIsStoredOnlyOnSaving) {
    EditSiteController& editor = open({.siteName = "站",
                                       .host = "https://a.test",
                                       .httpHeaders = R"({"Referer": "r"})",
                                       .loginUrl = "https://a.test/login"});
    QAbstractListModel* const rows = editor.site()->texts()->rows();
    bool refreshed = false;
    // Connected before the login starts, so that the change it causes cannot be missed.
    QObject::connect(rows, &QAbstractListModel::dataChanged, [&] { refreshed = true; });
    editor.login();
    // Ends the stub login page with a cookie, as a login would.
    navigator.top()->closeWith(u"id=1"_s);
    ASSERT_TRUE(waitUntil([&] { return refreshed; }));
    EXPECT_TRUE(SiteRuleManage::all().isEmpty());

    editor.save();
    // The editor is the navigator's only page, so no top page means that it has closed after
    // saving.
    ASSERT_TRUE(waitUntil([&] { return !navigator.top(); }));
    // The cookie is added behind the header that was there, and the object is written without
    // spaces.
    EXPECT_EQ(SiteRuleManage::all().at(0).httpHeaders, R"({"Referer":"r","Cookie":"id=1"})");
}

TEST_F(RuleEditor, StaysOpenWhenSavingFails) {
    const ToastSpy toasts;
    EditSiteController& editor = open({.siteName = "站", .host = "https://a.test"});
    // Makes the save fail. The editor must stay open with its input, so that the second save works
    // once the database is back.
    DataBaseUtils::close();
    editor.save();
    ASSERT_TRUE(waitUntil([&] { return !toasts.messages.isEmpty(); }));
    EXPECT_TRUE(toasts.messages.first().startsWith("保存失败!"));
    ASSERT_EQ(navigator.top(), &editor);

    await(DataBaseUtils::init());
    editor.save();
    EXPECT_TRUE(waitUntil([] { return SiteRuleManage::all().size() == 1; }));
}

}  // namespace
}  // namespace qoru
