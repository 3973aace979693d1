/*
 * Starts the whole application twice in one process, so that what the first run saves on its way
 * out can be read back by the second. The first run plays an audio book, walks through pages with
 * the mini player on top, and ends in the middle of a chapter. The inner scope matters: its end
 * shuts the first application down before the second one opens the same data.
 */
#include "database/history_manage.h"
#include "database/item_records.h"
#include "database/site_rule_manage.h"
#include "page/common/item_opening.h"
#include "page/common/playback/my_audio_player_handler_windows.h"
#include "page/common/playback/my_audio_service.h"
#include "support/running_app.h"
#include "support/sample_art.h"
#include "support/sample_sites.h"
#include "utils/files.h"

namespace qoru {
namespace {

// Searches the memory map of this process, where a shared library is listed from the moment it is
// mapped. It needs the proc file system of Linux.
bool hasLoadedLibmpv() {
    return readFile(u"/proc/self/maps"_s).contains("libmpv");
}

// Scene coordinates make rectangles comparable between items that have different parents.
QRectF sceneRect(const QQuickItem& item) {
    return item.mapRectToScene(item.boundingRect());
}

/// Where it stands of itself, the mini player leaves these controls of the page clear at every width.
void expectClear(WindowDriver& app, const QStringList& controls) {
    for (const int width : {360, 420, 1000}) {
        app.resize(width, 640);
        app.settle();
        // Measured anew for each width, after the layout has settled, because a resize may move
        // the player as well as the controls.
        const QRectF player = sceneRect(app.find("miniPlayer"));
        for (const QString& control : controls) {
            EXPECT_FALSE(player.intersects(sceneRect(app.find(control)))) << control.toStdString() << " at " << width;
        }
    }
}

TEST(AudioInTheApp, LoadsThePlayerAtFirstUseGuardsItsItemOnTheShelfAndSavesAtExit) {
    MediaPlayer::useNullAudioOutput();
    TestSite site;
    sample::addPictures(site);
    const SiteRule rule = sample::addAudioSite(site);
    const auto item = std::make_shared<SearchItem>(u"夜航船"_s, rule.siteId, *rule.siteName, rule.siteType,
                                                   site.url(u"/audio/book?id=1"_s));
    item->cover = site.url(u"/covers/1.png"_s);
    {
        RunningApp app;
        await(SiteRuleManage::update(rule));
        await(ItemRecords::addFavorite(item, QString()));
        // Has to stand before the first playback. It shows that starting the application and
        // choosing the null output have not loaded the library yet.
        EXPECT_FALSE(hasLoadedLibmpv());

        openContent(app.navigator(), rule, item);
        const auto playback = MyAudioService::audioHandler().playback();
        ASSERT_TRUE(waitUntil([&] { return playback->isSeekable(); }));
        EXPECT_TRUE(hasLoadedLibmpv());
        app.click("返回");
        expectClear(app, {"收藏", "发现", "搜索", "我的"});
        app.screenshots(u"mini-player-home"_s);

        app.navigator().open(u"/discover"_s, RouteArguments("siteRule", rule));
        ASSERT_TRUE(app.sees(*item->name));
        expectClear(app, {"到顶部", "pageField"});
        app.screenshot(u"mini-player-discover"_s);
        app.press(Qt::Key_Escape);
        app.navigator().open(u"/detail"_s, RouteArguments("siteRule", rule).with("searchItem", item));
        expectClear(app, {"移出收藏", "听"});
        app.screenshot(u"mini-player-detail"_s);
        app.press(Qt::Key_Escape);

        // In edit mode a tap selects the item only while it does not play, but its check box always does.
        app.click("更多");
        app.click("批量管理");
        expectClear(app, {"反选", "移动", "删除", "完成"});
        app.screenshot(u"mini-player-editing"_s);
        app.resize(1200, 760);
        QQuickItem& box = app.find("selectItem");
        app.click(*item->name);
        EXPECT_FALSE(box.property("selected").toBool());
        app.click("selectItem");
        EXPECT_TRUE(box.property("selected").toBool());
        app.click("暂停");
        // The check box has just selected the item, so with playback paused this tap selects again
        // and turns true back into false. Had the tap not counted, the box would still be
        // selected.
        app.click(*item->name);
        EXPECT_FALSE(box.property("selected").toBool());

        playback->chapters()->goTo(5, 0);
        ASSERT_TRUE(waitUntil([&] { return playback->isSeekable(); }));
        // Nothing waits after this seek; the scope ends at once, so the position has to be saved
        // while the application closes.
        playback->seek(30'000);
    }
    const RunningApp again;
    const SearchItem saved = *HistoryManage::collection().get(HistoryItem{*item}.recordId())->searchItem;
    EXPECT_EQ(saved.durChapterIndex, 5);
    // Allows half a second below the 30 seconds sought, as the seek may land a little early.
    EXPECT_GT(saved.durContentIndex, 29'500);
}

}  // namespace
}  // namespace qoru
