/*
 * Opens episodes of the sample video site in a real page window and checks the controls, the
 * picture, the move between roads and the handling of failures. A test opens an item through the
 * fixture, which returns the playback of the page on top, and then works on the window and that
 * playback in turn. The playback belongs to its page: closing the page saves the place and ends
 * the playback, so what follows is read from the history.
 */
#include "page/common/item_opening.h"
#include "page/video/video_player_controller.h"
#include "playback_fixture.h"
#include "support/page_window.h"

namespace qoru {
namespace {

using sample::chapterTitle;
using sample::kChapterCount;
using sample::Media;

class Video : public PlaybackTest {
protected:
    void SetUp() override {
        PlaybackTest::SetUp();
        // Made after the base has prepared the library, which is why the window is optional and
        // not a plain member.
        window.emplace(std::vector{route<VideoPlayerController>(u"/video"_s)});
    }

    void TearDown() override {
        // Closing the pages is awaited while the window and the library still exist, since a
        // closing page saves its item.
        await(window->navigator.closeAll());
        window.reset();
        PlaybackTest::TearDown();
    }

    ChapterPlayback& open(const std::shared_ptr<SearchItem>& item) {
        openContent(window->navigator, videoRule, item);
        // The reference is valid as long as the page is open.
        return *window->navigator.top<VideoPlayerController>()->playback();
    }

    void answerEpisodesWith(const QString& text) {
        // Replaces the earlier answer, so it counts from the next episode that is requested.
        site.route(u"/video/play"_s, SiteReply::bytes(text.toUtf8(), "text/plain"));
    }

    std::optional<PageWindow> window;
};

TEST_F(Video, StopsTheAudioObeysItsControlsAndSavesOnClosing) {
    ASSERT_TRUE(plays(*MyAudioService::audioHandler().open(itemOf(audioRule)), 0));
    const auto item = at(itemOf(videoRule), 2, 15'000);
    ChapterPlayback& playback = open(item);
    // Opening the video has to silence the audio book started above.
    EXPECT_FALSE(MyAudioService::audioHandler().playing());
    ASSERT_TRUE(plays(playback, 2));
    EXPECT_GT(playback.player()->position(), 14'500);

    window->press(Qt::Key_Space);
    window->find("播放");
    // The stream may still report a position from before a seek, for a moment after it.
    const auto reaches = [&](qint64 position) {
        return waitUntil([&] { return std::abs(playback.player()->position() - position) <= 1'000; });
    };
    window->click("seekBar");
    // A click on the bar hits its middle, and the middle of the film is at 30 seconds. The right
    // arrow then adds 10.
    EXPECT_TRUE(reaches(30'000));
    window->press(Qt::Key_Right);
    EXPECT_TRUE(reaches(40'000));
    EXPECT_TRUE(window->sees(playback.timeText(playback.player()->position())));
    ASSERT_TRUE(waitUntil([&] { return !playback.player()->frame().isNull(); }));
    window->screenshots(u"video"_s);

    window->click("全屏");
    EXPECT_TRUE(window->seesNo(u"选集"_s));
    // The first Escape just leaves full screen; the second one closes the page, which saves the
    // place.
    window->press(Qt::Key_Escape);
    EXPECT_TRUE(window->sees(u"选集"_s));
    EXPECT_NE(window->window().visibility(), QWindow::FullScreen);
    window->press(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return inHistory(*item).durContentIndex > 39'000; }));
    EXPECT_EQ(inHistory(*item).durChapter, chapterTitle(3));
}

TEST_F(Video, DrawsAPlaylistOfTheLocalRuleServer) {
    const QString segment = serveMedia(site, u"/0.ts"_s, Media::segment);
    answerEpisodesWith(u"#EXTM3U\n#EXT-X-TARGETDURATION:60\n#EXTINF:60,\n%1\n#EXT-X-ENDLIST\n"_s.arg(segment));
    // The rule is changed and stored before the page opens.
    videoRule.contentRule->content = u"@server:#EXTM3U@json:$[0].url"_s;
    await(SiteRuleManage::update(videoRule));
    ASSERT_TRUE(plays(open(itemOf(videoRule)), 0, 300));

    const QPoint centre = window->centreOf("video");
    EXPECT_TRUE(waitUntil([&] {
        const QImage shown = window->screenshot();
        // Looks 80 pixels to either side of the middle for the film's red left and blue right,
        // which proves that a picture is drawn and not merely that time passes.
        return shown.pixelColor(centre - QPoint(80, 0)).red() > 200 &&
               shown.pixelColor(centre + QPoint(80, 0)).blue() > 200;
    }));
}

TEST_F(Video, PlaysOnToTheEndOfItsRoadAndKeepsThePositionOnAnother) {
    constexpr int kLastOfRoad = kChapterCount - 1;
    ChapterPlayback& playback = open(at(itemOf(videoRule), kLastOfRoad - 1, 0));
    ASSERT_TRUE(plays(playback, kLastOfRoad - 1));
    seekToEnd(playback);
    ASSERT_TRUE(plays(playback, kLastOfRoad));
    seekToEnd(playback);
    // Playback halts at the end of its road, although the list goes on with the chapters of the
    // other one.
    window->find("播放");
    EXPECT_EQ(playback.chapters()->index(), kLastOfRoad);

    playback.chapters()->goTo(0, 20'000);
    ASSERT_TRUE(plays(playback, 0));
    window->press(Qt::Key_Space);
    window->click(u"主线(%1)"_s.arg(kChapterCount));
    window->click(u"备用(%1)"_s.arg(kChapterCount));
    window->click(u"1- "_s + chapterTitle(1));
    // Both roads lie in one list, one behind the other, so the first chapter of the second road
    // has the index kChapterCount. It takes over the 20 seconds reached on the first road.
    ASSERT_TRUE(plays(playback, kChapterCount));
    EXPECT_GT(playback.player()->position(), 19'500);
    // The index is not 0, but the chapter is the first of its road, and stepping back must not
    // cross into the other.
    EXPECT_FALSE(playback.hasPrevious());
}

TEST_F(Video, FetchesAnExpiredAddressAgainByItself) {
    int asked = 0;
    site.route(u"/video/play"_s, [&](const SiteRequest&) {
        // The first request gets an address that no longer works, later ones a good one. A count
        // of 2 shows that the address was fetched again exactly once.
        return SiteReply::bytes(site.url(++asked == 1 ? u"/expired"_s : u"/video/streams/new"_s).toUtf8(),
                                "text/plain");
    });
    EXPECT_TRUE(plays(open(itemOf(videoRule)), 0));
    EXPECT_EQ(asked, 2);
}

TEST_F(Video, ShowsWhatIsWrongWithAnEpisodeAndKeepsThePosition) {
    const auto item = at(itemOf(videoRule), 0, 25'000);
    ChapterPlayback& playback = open(item);
    ASSERT_TRUE(plays(playback, 0));
    site.route(u"/page"_s, SiteReply::html(u"<p>已下架</p>"_s));
    const struct {
        QString answer, shown;
    } cases[] = {
        {site.url(u"/dead"_s), u"404"_s},
        {QString(), u"本章没有内容"_s},
        {site.url(u"/page@@file:///a.mp3"_s), u"不支持的媒体地址"_s},
        {site.url(u"/page"_s), u"无法解码"_s},
    };
    int episode = 0;
    for (const auto& c : cases) {
        answerEpisodesWith(c.answer);
        ++episode;
        // Episodes are labelled from 1, so the first case, with index 1, clicks the label that
        // starts with 2.
        window->click(u"%1- "_s.arg(episode + 1) + chapterTitle(episode + 1));
        ASSERT_TRUE(window->seesPart(c.shown)) << c.shown;
        // None of the failing episodes may replace the saved place, which stays in episode 0 at
        // about 25 seconds.
        EXPECT_TRUE(waitUntil(
            [&] { return inHistory(*item).durChapterIndex == 0 && inHistory(*item).durContentIndex > 24'500; }));
    }
    window->screenshots(u"video-failed"_s);

    answerEpisodesWith(site.url(u"/video/streams/mended"_s));
    window->click("重试");
    EXPECT_TRUE(plays(playback, episode));
}

TEST_F(Video, CanBeClosedWhileItLoads) {
    const auto item = at(itemOf(videoRule), 1, 25'000);
    // Covers both stages of loading: waiting for the address of the stream, and waiting for the
    // stream itself. In the first round the waiting route takes the place of the answer just set.
    for (const QString& path : {u"/video/play"_s, u"/video/streams/held"_s}) {
        const Completer<SiteReply> held;
        answerEpisodesWith(site.url(path));
        site.routeWaiting(path, [held](const SiteRequest&) { return held.future(); });
        // Becomes null when the playback is destroyed, which shows that closing does not wait for
        // the reply being held back.
        const QPointer playback(&open(item));
        ASSERT_TRUE(waitUntil([&] { return !site.requestsTo(path).isEmpty(); }));
        window->screenshot(u"video-loading"_s);
        window->click("返回");
        ASSERT_TRUE(waitUntil([&] { return playback.isNull(); }));
        // The reply arrives after its playback is gone. It must neither disturb the window nor
        // reset the position kept in the item.
        held.complete(SiteReply{.status = 404});
        window->settle();
        EXPECT_EQ(item->durContentIndex, 25'000);
    }
}

}  // namespace
}  // namespace qoru
