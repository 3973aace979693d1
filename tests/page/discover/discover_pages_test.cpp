/*
 * Runs the application on its discover pages against demo sites and checks what a user sees while
 * browsing, filtering, searching and shelving. The rules are a copy held by the fixture, so a test
 * changes them first and then stores them, mostly through openSite(), before the pages can use
 * them. Replies of the test site are replaced to bring about failures and empty lists. Scripts
 * that never finish are run under lowered limits, which have to stay alive for as long as the test
 * relies on them.
 */
#include "api/api_from_rule.h"
#include "database/favorite_manage.h"
#include "database/site_rule_manage.h"
#include "net_image/picture_item.h"
#include "support/demo_sites.h"
#include "support/low_script_limits.h"
#include "support/running_app.h"
#include "support/sample_sites.h"

namespace qoru {
namespace {

/// A script that asks the host for ever, which only the bound on its whole time ends.
const QString kWaitsForEver = u"@js:for (;;) await tools.cssSelector('<a>x</a>', 'a@text')"_s;

class DiscoverPages : public testing::Test {
protected:
    void SetUp() override { app.click("发现"); }

    // Changes to `rules` have no effect on the application until this has run.
    void storeRules() { await(SiteRuleManage::updateAll(rules)); }

    void openSite(const QString& name) {
        storeRules();
        app.click(name);
    }

    /// Waits until the covers in the top page are all decoded, and have faded in.
    bool seesCovers() {
        // A std::function, because the lambda calls itself. Hidden subtrees are skipped, so their
        // pictures are not waited for.
        const std::function<QList<PictureItem*>(QQuickItem*)> picturesIn = [&](QQuickItem* item) {
            QList<PictureItem*> pictures;
            if (auto* const picture = qobject_cast<PictureItem*>(item)) pictures.append(picture);
            for (QQuickItem* child : item->childItems()) {
                if (child->isVisible()) pictures += picturesIn(child);
            }
            return pictures;
        };
        app.settle();
        return waitUntil([&] {
            const QList<PictureItem*> pictures = picturesIn(app.window().contentItem());
            // all_of is true for an empty list, so without the first condition a page that has no
            // pictures yet would pass.
            return !pictures.isEmpty() && std::ranges::all_of(pictures, [](const PictureItem* picture) {
                return picture->status() == PictureItem::Ready && picture->opacity() == 1;
            });
        });
    }

    QString pageNumber() { return app.find("pageField").property("text").toString(); }

    TestSite site;
    // Built from `site`, which must therefore be declared first. `app` comes last and so is
    // destroyed before the site it talks to.
    QList<SiteRule> rules = sample::addDemoSites(site);
    RunningApp app;
};

TEST_F(DiscoverPages, NarrowTheSitesByTextAndType) {
    EXPECT_TRUE(app.sees("还没有站点"));
    app.screenshots("sites-empty");
    // One site without an icon and one whose icon does not exist on the server have to be listed
    // like the others.
    rules[1].icon.reset();
    rules[4].icon = "/missing.png";
    storeRules();
    EXPECT_TRUE(app.sees("灯塔影院"));
    app.screenshots("sites");

    app.fill("搜索名称或host或简介", "小说");
    EXPECT_TRUE(app.seesNo("灯塔影院"));
    app.click("站点类型");
    app.screenshot("sites-menu");
    app.click("视频");
    // Text and type apply together: the film site fails the text and the novel sites fail the
    // type.
    EXPECT_TRUE(app.sees("没有符合条件的站点"));
    // Clears only the text. The type stays on video, so the film site returns, the book site does
    // not, and the field shows its placeholder again.
    app.click("清除");
    EXPECT_TRUE(app.sees("灯塔影院"));
    EXPECT_TRUE(app.seesNo("青石书屋"));
    EXPECT_TRUE(app.sees("搜索名称或host或简介"));
}

TEST_F(DiscoverPages, PageFilterJumpAndKeepEachTab) {
    openSite("青石书屋");
    EXPECT_TRUE(seesCovers());
    app.screenshots("discover");
    EXPECT_EQ(site.requestsTo("/novel/list").size(), 1);

    app.press(Qt::Key_End);
    EXPECT_TRUE(waitUntil([&] { return pageNumber() == "2"; }));
    // Remembered after scrolling, to compare once the other tabs have been visited. The same point
    // afterwards means that the tab kept its list and its scroll offset.
    const QPoint place = app.centreOf("长风渡的旧事");
    app.click("历史");
    EXPECT_TRUE(app.sees("青石镇的旧事"));
    app.dragFrom({400, 400}, {200, 0});
    EXPECT_TRUE(app.sees("北海的剑客"));
    app.click("全部");
    EXPECT_EQ(app.centreOf("长风渡的旧事"), place);
    EXPECT_EQ(site.requestsTo("/novel/list").size(), 4);

    app.click("到顶部");
    EXPECT_TRUE(app.sees("最新"));
    app.click("最新");
    EXPECT_TRUE(app.sees("南山的灯塔"));
    app.fill("pageField", "3");
    app.press(Qt::Key_Return);
    EXPECT_TRUE(app.sees("青石镇的剑客"));
    EXPECT_TRUE(app.sees("最新"));
    app.fill("pageField", "x");
    app.press(Qt::Key_Return);
    EXPECT_TRUE(app.sees("请输入大于0的数字"));
    // Text that is not a number is refused, and the field goes back to the page that is shown.
    EXPECT_EQ(pageNumber(), "3");
    app.press(Qt::Key_F5);
    // This title appeared when 最新 was chosen and is back after the reload, in place of page 3.
    EXPECT_TRUE(app.sees("南山的灯塔"));
}

TEST_F(DiscoverPages, DecryptCoversInEveryLayout) {
    QList<DiscoverRule>& tabs = *rules[3].discoverRules;
    // The new list is built in full before it replaces the one that holds its model element.
    tabs = QList<DiscoverRule>(8, tabs.first());
    QString years = "year";
    // Adds the 14 years from 2024 down to 2011. One arg() fills both places of %1, so a line reads
    // 2024::2024, the label and then the value.
    for (int year = 2024; year > 2010; --year) years += u"\n%1::%1"_s.arg(year);
    // Two filters separated by an empty line. The first line of each is its key, and the lines
    // after it are the choices.
    const QString moreKeys = jsonEncode({{"requestFilters", "order\n最早::old\n最新::new\n\n" + years}});
    for (int layout = 0; layout < tabs.size(); ++layout) {
        tabs[layout].name = u"布局%1"_s.arg(layout);
        tabs[layout].searchRule->displayType = layout;
        tabs[layout].searchRule->moreKeys = moreKeys;
    }
    openSite("纸鸢漫画");
    for (const DiscoverRule& tab : tabs) {
        app.click(*tab.name);
        EXPECT_TRUE(app.sees("青石镇的剑客"));
        // Waits until the message is gone, so that it does not cover the screenshot.
        EXPECT_TRUE(app.seesNo("刷新完成"));
        EXPECT_TRUE(seesCovers());
        app.screenshots(u"layout-%1"_s.arg(*tab.searchRule->displayType));

        // The filters wrap into more lines, and still begin in sight.
        app.resize(360, 640);
        app.settle();
        EXPECT_TRUE(app.sees("最早"));
        EXPECT_TRUE(app.sees(*tab.name));
    }
}

TEST_F(DiscoverPages, LeadThroughTheDetailPageToAFavorite) {
    openSite("纸鸢漫画");
    app.click("历史");
    app.click("北海的旧事");
    EXPECT_TRUE(app.sees("纸鸢漫画 - 北海的旧事"));
    EXPECT_TRUE(app.seesPart(sample::chapterTitle(sample::kChapterCount)));
    EXPECT_TRUE(seesCovers());
    app.screenshots("discover-detail");
    app.click("查看所有章节");
    EXPECT_TRUE(app.seesPart(sample::chapterTitle(1)));
    app.press(Qt::Key_Escape);
    app.click("加入收藏");
    app.click("收藏");
    ASSERT_TRUE(app.sees("移出收藏"));

    app.press(Qt::Key_Escape);
    // The same book is reached from another tab as a new hit, and the page still has to know it as
    // a favorite.
    app.click("全部");
    app.click("北海的旧事");
    EXPECT_TRUE(app.sees("移出收藏"));

    const QList<FavoriteItem> shelf = FavoriteManage::collection().all();
    ASSERT_EQ(shelf.size(), 1);
    const SearchItem& favorite = *shelf[0].searchItem;
    EXPECT_EQ(favorite.siteId, rules[3].siteId);
    // Index 44 is chapter 45, hence the 45 in the address. The chapter is taken from the shelf, so
    // this also shows that what was stored is enough to load its pictures.
    const auto pictures = await(APIFromRule(rules[3]).content(favorite.chapters.value().at(44).toJson(false)));
    EXPECT_EQ(pictures.data.value().value(0), site.url("/comic/pages/6-45-1.png"));
}

TEST_F(DiscoverPages, SayWhyAListIsEmpty) {
    openSite("云端书库");
    EXPECT_TRUE(app.sees("这个站点没有发现页"));
    app.click("返回");

    // The rules are already stored, so changing the reply is enough here and a click on the name
    // opens the site.
    site.route("/novel/list", SiteReply{.status = 503});
    app.click("青石书屋");
    EXPECT_TRUE(app.sees("加载失败"));
    app.screenshots("discover-failed");
    // The retry now succeeds with a page that lists nothing, which has to read differently from a
    // failure.
    site.route("/novel/list", SiteReply::html("<p>"));
    app.click("重试");
    EXPECT_TRUE(app.sees("暂无内容"));
    app.screenshots("discover-empty");
}

TEST_F(DiscoverPages, SayInChineseWhyAListFailed) {
    // Lowers the limits for as long as the object lives. With its defaults a script is stopped
    // after 0.3 seconds, as the message below says.
    const LowScriptLimits limits;
    // The projection yields an optional, so the value looked for is wrapped in one too. The
    // iterator stays valid because the list is not resized in this test.
    const auto qingshi = std::ranges::find(rules, std::optional<QString>(u"青石书屋"_s), &SiteRule::siteName);
    qingshi->loadJs = u"for (;;);"_s;
    openSite("青石书屋");
    EXPECT_TRUE(app.seesPart("错误!规则「青石书屋」的 loadJs 脚本运行超过 0.3 秒，已停止"));
    app.screenshots("discover-script-limit");
    app.click("返回");

    qingshi->loadJs.reset();
    qingshi->host = u"http://127.0.0.1:1"_s;  // Nothing listens there.
    app.resize(400, 760);
    // Stores the rule again, now without the script and with the new host.
    openSite("青石书屋");
    EXPECT_TRUE(app.seesPart("连接出错!服务器拒绝连接或无法到达 (Failed to connect"));
    // The toast says what the list says at length, and leaves the list's words readable, narrow and wide.
    for (const int width : {400, 1000}) {
        app.resize(width, 760);
        const QRectF toast = app.toastBox();
        EXPECT_FALSE(toast.intersects(app.boundsOf("加载失败"))) << width;
        EXPECT_FALSE(toast.intersects(app.boundsOf("重试"))) << width;
    }
    app.screenshots("discover-connection");
}

TEST_F(DiscoverPages, EndAListWhoseScriptWaitsWithoutEnd) {
    // Each await hands control back, so the limit on a single run does not end this script. The
    // one second for the whole time does.
    const LowScriptLimits limits({.wholeTime = std::chrono::seconds(1)});
    const auto qingshi = std::ranges::find(rules, std::optional<QString>(u"青石书屋"_s), &SiteRule::siteName);
    // Set on all tabs, so it does not matter which one the page opens first.
    for (DiscoverRule& tab : *qingshi->discoverRules) tab.searchRule->requestUrl = kWaitsForEver;
    openSite("青石书屋");
    EXPECT_TRUE(app.seesPart("错误!规则「青石书屋」的 discoverRule.requestUrl 脚本连同等待超过 1 秒仍未结束，已停止"));
    app.screenshots("discover-script-waits");
}

// Each waiting rule holds its lane until the limit of one second ends it, and then the lane can go
// on to the real sites.
TEST_F(DiscoverPages, GlobalSearchEndsAndReachesTheSitesBehindRulesThatWaitWithoutEnd) {
    const LowScriptLimits limits({.wholeTime = std::chrono::seconds(1)});
    // One at the head of each of the ten lanes, before the sites in rule order.
    for (int lane = 0; lane < 10; ++lane) {
        SiteRule waiting = rules[0];
        // Each needs an id of its own, or the stored rules would replace one another.
        waiting.siteId = u"waits-%1"_s.arg(lane);
        waiting.siteName = u"等待%1"_s.arg(lane);
        waiting.level = 100 + lane;
        waiting.searchRule->requestUrl = kWaitsForEver;
        rules.append(waiting);
    }
    storeRules();
    app.click("搜索");
    app.type("没有的书");
    app.press(Qt::Key_Return);
    // This text appears only when the search has ended, so all ten lanes must have been released.
    EXPECT_TRUE(app.sees("没有搜索结果"));
    app.fill("没有的书", "南山");
    app.press(Qt::Key_Return);
    EXPECT_TRUE(app.sees("南山的剑客"));
    app.screenshots("global-search-past-waiting-rules");
}

TEST_F(DiscoverPages, SearchTheSite) {
    openSite("老书屋");
    app.click("搜索");
    EXPECT_TRUE(app.sees("最近搜索"));
    app.type("南山");
    app.press(Qt::Key_Return);
    EXPECT_TRUE(app.sees("南山的剑客"));
    EXPECT_TRUE(seesCovers());
    app.screenshots("search-on-site");

    app.fill("搜索", "没有这本书");
    // Changing the text already takes the old results away, before the new search is started.
    EXPECT_TRUE(app.seesNo("南山的剑客"));
    app.press(Qt::Key_Return);
    EXPECT_TRUE(app.sees("没有找到相关内容"));
    app.fill("搜索", "北");
    app.screenshots("search-history");
    // The history lists 南山 although 北 is typed. Choosing it fills the field and searches at once.
    app.click("南山");
    EXPECT_TRUE(app.sees("南山的剑客"));
    EXPECT_EQ(app.find("搜索").property("text").toString(), "南山");

    app.fill("搜索", "北");
    app.click("清空");
    // The field holds 北 at this point, so 南山 could only come from the history, which is now empty.
    EXPECT_TRUE(app.seesNo("南山"));
    app.click("取消");
    EXPECT_EQ(app.navigator().currentRoute(), "/discover");
}

}  // namespace
}  // namespace qoru
