/*
 * Plays audio books from the sample site through the one shared handler and checks which chapter
 * follows, what is saved and what the pages show. Tests without a page open an item on the
 * handler, wait for it with plays, drive the playback to a chapter's end and compare the index or
 * the stored record. Tests with a page open it in a PageWindow and click its controls, yet look at
 * the same handler. Saving and loading run on while the test goes on, so results are mostly waited
 * for before they are compared.
 */
#include "database/app_data_unique_mange.h"
#include "database/item_records.h"
#include "page/audio/audio_page_controller.h"
#include "page/backup/backup_controller.h"
#include "page/common/item_opening.h"
#include "page/detail/detail_controller.h"
#include "playback_fixture.h"
#include "support/page_window.h"

namespace qoru {
namespace {

using sample::chapterTitle;
using sample::kChapterCount;

class Audio : public PlaybackTest {
protected:
    static MyAudioPlayerHandlerWindows& handler() { return MyAudioService::audioHandler(); }
    // The mode is application data and not a property of a playback, so it can be changed while a
    // chapter is playing and counts when that chapter ends.
    static void repeat(MeidaRepeatMode mode) { AppDataUniqueMange::setAudioRepeatMode(qint64(mode)); }

    /// Chapters count from 0 here, and tracks from 1.
    void breakChapter(int chapter) { site.route(u"/audio/tracks/%1.mp3"_s.arg(chapter + 1), SiteReply{.status = 404}); }

    /// Plays the chapter's last moment, and gives the chapter that follows; -1 for none.
    static int chapterAfter(ChapterPlayback& playback, int chapter) {
        playback.chapters()->goTo(chapter, 0);
        EXPECT_TRUE(plays(playback, chapter));
        bool finished = false;
        // Context of the connection below. It is declared after the flag and so destroyed before
        // it, which ends the connection before the captured reference dangles.
        const QObject watching;
        QObject::connect(&playback, &ChapterPlayback::finished, &watching, [&] { finished = true; });
        seekToEnd(playback);
        EXPECT_TRUE(waitUntil([&] { return finished; }));
        // Read after the chapter has finished, so the index is that of the chapter now playing. In
        // the mode that repeats one chapter, that is the same number again.
        return playback.isPlaying() ? playback.chapters()->index() : -1;
    }
};

TEST_F(Audio, FollowsTheRepeatMode) {
    const auto playback = handler().open(itemOf(audioRule));
    ASSERT_TRUE(plays(*playback, 0));
    constexpr int kLast = kChapterCount - 1;
    // The last chapter is where the modes part: repeating all wraps round to 0, while no repeat
    // gives -1 because nothing plays any more.
    const struct {
        MeidaRepeatMode mode;
        int chapter, following;
    } cases[] = {
        {MeidaRepeatMode::all, 3, 4},  {MeidaRepeatMode::all, kLast, 0},   {MeidaRepeatMode::one, 3, 3},
        {MeidaRepeatMode::none, 3, 4}, {MeidaRepeatMode::none, kLast, -1},
    };
    for (const auto& c : cases) {
        repeat(c.mode);
        EXPECT_EQ(chapterAfter(*playback, c.chapter), c.following) << int(c.mode) << " after " << c.chapter;
    }
    // The last case above ended the book without repeat. The playback must then rest, not wait for
    // more, and toggling it plays the last chapter again.
    EXPECT_FALSE(playback->isWaiting());
    playback->toggle();
    EXPECT_TRUE(plays(*playback, kLast));

    repeat(MeidaRepeatMode::random);
    // Chance picks the chapter, so the test just rules out the same one, 3, and the -1 that stands
    // for a stop.
    EXPECT_THAT(chapterAfter(*playback, 3), testing::AllOf(testing::Ne(3), testing::Ge(0)));
}

TEST_F(Audio, SkipsOpeningAndEndingUnlessNothingWouldBeLeft) {
    const auto item = itemOf(audioRule);
    // The low 16 bits hold the seconds of the opening and the bits above them those of the ending.
    // Here 25 * 65536 + 20 = 1638420, which is 20 seconds skipped at the start and 25 at the end.
    item->skipStartEnd = 25 << 16 | 20;
    const auto playback = handler().open(item);
    ASSERT_TRUE(plays(*playback, 0));
    EXPECT_GT(playback->player()->position(), 19'500);

    // Follows the highest position reported, since the chapter may be left between two looks at
    // the player. Had the ending been played, this would climb past 50 seconds.
    qint64 furthest = 0;
    QObject::connect(playback->player(), &MediaPlayer::timeChanged, &site,
                     [&] { furthest = std::max(furthest, playback->player()->position()); });
    playback->seek(34'800);
    ASSERT_TRUE(plays(*playback, 1));
    EXPECT_LT(furthest, 50'000);
    // The handler writes to a local variable, so it is taken off the player, which lives on after
    // this test's locals are gone. The site served as context to make it removable by name.
    playback->player()->disconnect(&site);

    // Skipping 40 seconds at both ends leaves nothing of the chapter. It then plays from its
    // beginning, so shortly after 300 ms the position is still far below the opening's length.
    item->skipStartEnd = 40 << 16 | 40;
    playback->next();
    ASSERT_TRUE(plays(*playback, 2, 300));
    EXPECT_LT(playback->player()->position(), 19'500);
}

TEST_F(Audio, PassesOverAFailingChapterButGivesUpOnManyAndKeepsItsPlace) {
    // From chapter 0 the playback passes over 1 and lands on 2. After 2 it fails on 3, 4, 5 and 6
    // and gives up there. Chapters 7 and 8 are broken too, so that going on too long would not be
    // hidden by a chapter that plays.
    for (const int chapter : {1, 3, 4, 5, 6, 7, 8}) breakChapter(chapter);
    const auto item = itemOf(audioRule);
    const auto playback = handler().open(item);
    ASSERT_TRUE(plays(*playback, 0));
    seekToEnd(*playback);
    ASSERT_TRUE(plays(*playback, 2, 300));

    seekToEnd(*playback);
    ASSERT_TRUE(waitUntil([&] { return playback->chapters()->isFailed(); }));
    EXPECT_EQ(playback->chapters()->index(), 6);
    EXPECT_FALSE(handler().playing());
    await(MyAudioService::stop());
    // The place kept is the last chapter that played, not the one where the playback gave up.
    // Index 2 has the title numbered 3, because titles count from 1.
    EXPECT_EQ(inHistory(*item).durChapterIndex, 2);
    EXPECT_EQ(inHistory(*item).durChapter, chapterTitle(3));
}

TEST_F(Audio, StopsWhereItIsWhenNoChapterCouldPlay) {
    // The case that deletes the rule has to stay last, since nothing stores the rule again for a
    // case after it.
    const struct {
        const char* cause;
        std::function<void()> happen;
    } cases[] = {
        {"the site cannot be reached",
         [&] {
             site.setMishaps([](const SiteRequest& request) {
                 // Just the request for a chapter's content is cut off; other paths get a default
                 // mishap, so whatever is already playing is left alone.
                 return request.path() == u"/audio/read" ? SiteMishap{.kind = SiteMishap::reset} : SiteMishap();
             });
         }},
        {"the rule is deleted", [&] { await(SiteRuleManage::remove(audioRule.recordId())); }},
    };
    // A new book for each case keeps the history records apart and makes the handler open a new
    // item instead of going on with the last one.
    int book = 1;
    for (const auto& c : cases) {
        const auto item = at(itemOf(audioRule, book++), 2, 0);
        const auto playback = handler().open(item);
        ASSERT_TRUE(plays(*playback, 2)) << c.cause;
        c.happen();
        // Created after the chapter plays, so it collects the messages of the failure alone.
        // Exactly one is expected, with the text the chapter list reports.
        const ToastSpy toasts;
        seekToEnd(*playback);
        ASSERT_TRUE(waitUntil([&] { return playback->chapters()->isFailed(); })) << c.cause;
        // One step past chapter 2 and no further: trying more chapters is of no use when the cause
        // would stop them all.
        EXPECT_EQ(playback->chapters()->index(), 3) << c.cause;
        EXPECT_FALSE(handler().playing()) << c.cause;
        EXPECT_EQ(toasts.messages, QStringList{playback->chapters()->error()}) << c.cause;
        await(MyAudioService::stop());
        EXPECT_EQ(inHistory(*item).durChapterIndex, 2) << c.cause;
        site.setMishaps({});
    }
}

TEST_F(Audio, SavesWhilePlayingWithoutUndoingWhatTheShelfChanged) {
    const auto item = at(itemOf(audioRule), 1, 5'000);
    item->updateFlag = true;
    await(ItemRecords::addFavorite(item, QString()));
    // Built by hand and not by the handler, to pass a short interval of 300 ms, so that saves come
    // round while the test waits.
    ChapterPlayback playback(item, MediaPlayer::Kind::audio, std::chrono::milliseconds(300));
    playback.chapters()->open();
    ASSERT_TRUE(plays(playback, 1, 5'000));

    const auto onTheShelf = std::make_shared<SearchItem>(onShelf(*item));
    await(ItemRecords::update(onTheShelf, [](SearchItem& edited) { edited.name = u"改过的名字"_s; }));
    // Noted after the renaming has been stored. A record with a later position must have been
    // written after it, so finding the new name there shows that saving did not put the old one
    // back.
    const qint64 edited = playback.player()->position();
    EXPECT_TRUE(waitUntil([&] { return inHistory(*item).durContentIndex > edited; }));
    EXPECT_TRUE(waitUntil([&] { return onShelf(*item).durContentIndex > edited; }));
    EXPECT_EQ(onShelf(*item).name, u"改过的名字"_s);
    // The flag was set on the shelf at the start, and saving the progress clears it.
    EXPECT_FALSE(onShelf(*item).updateFlag);
    // The handler knows nothing of this playback, so the fixture's clean-up would not stop it.
    await(playback.stop());
}

TEST_F(Audio, GoesOnWithAnotherCopyOfItsItemAndSavesOneThatIsReplaced) {
    const auto playback = handler().open(at(itemOf(audioRule), 2, 10'000));
    ASSERT_TRUE(plays(*playback, 2, 10'000));
    site.forgetRequests();
    // A new object for the same book. The handler recognises it, returns the playback it already
    // has, and brings the copy up to chapter 2.
    const auto copy = itemOf(audioRule);
    EXPECT_EQ(handler().open(copy), playback);
    EXPECT_TRUE(playback->player()->isLoaded());
    EXPECT_EQ(copy->durChapterIndex, 2);
    EXPECT_TRUE(MyAudioService::isPlaying(*itemOf(audioRule)));
    EXPECT_FALSE(MyAudioService::isPlaying(*itemOf(audioRule, 2)));

    // The same book with a different place in it makes the existing playback jump, without
    // creating another.
    handler().open(at(copy, 7, 0));
    ASSERT_TRUE(plays(*playback, 7, 300));
    // Another book replaces the playback. The pointer held here keeps the old one alive, so its
    // unloaded player can still be looked at while its item is being saved.
    ASSERT_TRUE(plays(*handler().open(itemOf(audioRule, 2)), 0));
    EXPECT_FALSE(playback->player()->isLoaded());
    EXPECT_TRUE(
        waitUntil([&] { return inHistory(*copy).durChapterIndex == 7 && inHistory(*copy).durContentIndex > 300; }));
}

TEST_F(Audio, PlaysOnUnderTheMiniPlayerAfterItsPageCloses) {
    PageWindow window({route<AudioPageController>(u"/audio"_s), route<BackupController>(u"/backup"_s)});
    // Gives the window a page below the audio page, to return to when that closes.
    window.navigator.open(u"/backup"_s);
    const auto item = at(itemOf(audioRule), 1, 12'000);
    openContent(window.navigator, audioRule, item);
    const auto playback = handler().playback();
    ASSERT_TRUE(plays(*playback, 1, 12'000));

    window.click("speed");
    window.click("1.5×");
    window.click("列表循环");
    EXPECT_EQ(AppDataUniqueMange::audioRepeatMode(), qint64(MeidaRepeatMode::one));
    window.click("跳过片头片尾");
    window.clickAt(window.centreOf("片头秒数") - QPoint(112, 0));
    window.screenshot(u"audio-skip"_s);
    window.click("确定");
    // The click left of the middle sets a few seconds for the opening. A single second for the
    // ending would already add 65536, so a value below 20 also proves that the ending stayed at 0.
    EXPECT_THAT(item->skipStartEnd, testing::AllOf(testing::Gt(0), testing::Lt(20)));
    window.click("暂停");
    window.screenshots(u"audio"_s);
    window.press(Qt::Key_Space);
    window.click("返回");

    window.find("miniPlayer");
    // The current position is passed as the bound, so this waits until the audio has moved on from
    // where it is now, after its page has closed.
    ASSERT_TRUE(plays(*playback, playback->chapters()->index(), playback->player()->position()));
    window.click("暂停");
    window.screenshots(u"mini-player"_s);
    const QPoint before = window.centreOf("miniPlayer");
    window.drag("miniPlayer", {-200, -150});
    EXPECT_LT(window.centreOf("miniPlayer").x(), before.x() - 100);

    // Opened from there it stays paused, and a page that closes while nothing plays stops the audio.
    window.click("miniPlayer");
    window.find("播放");
    window.click("返回");
    EXPECT_TRUE(window.seesNo(*item->name));
    EXPECT_EQ(handler().searchItem(), nullptr);
    restart();
    // Read after the restart, so these values come from what was stored, and not from the objects
    // the page worked with.
    EXPECT_GT(inHistory(*item).durContentIndex, 12'000);
    EXPECT_EQ(inHistory(*item).playerSpeed, 1.5);
    EXPECT_EQ(inHistory(*item).skipStartEnd, item->skipStartEnd);
}

TEST_F(Audio, ShowsAFailureAndTriesAgainFromTheSamePlace) {
    // Chapter 1 is served from track 2, the file that is put back below before trying again.
    breakChapter(1);
    PageWindow window({route<AudioPageController>(u"/audio"_s)});
    openContent(window.navigator, audioRule, at(itemOf(audioRule), 1, 40'000));
    ASSERT_TRUE(window.seesPart(u"404"_s));
    window.screenshots(u"audio-failed"_s);
    EXPECT_FALSE(window.find("播放").isEnabled());
    EXPECT_TRUE(window.find("上一集").isEnabled());
    serveMedia(site, u"/audio/tracks/2.mp3"_s, sample::Media::tune);
    window.click("重试");
    ASSERT_TRUE(plays(*handler().playback(), 1));
    // The second try starts from the 40 seconds the item was opened at, less half a second of
    // tolerance, and not from the beginning.
    EXPECT_GT(handler().playback()->player()->position(), 39'500);
}

TEST_F(Audio, TheDetailPageFollowsTheChapterThatPlaysOnUnderTheMiniPlayer) {
    PageWindow window({route<AudioPageController>(u"/audio"_s), route<DetailController>(u"/detail"_s)});
    window.navigator.open(u"/detail"_s, RouteArguments("siteRule", audioRule).with("searchItem", itemOf(audioRule)));
    window.click("听");
    ASSERT_TRUE(plays(*handler().playback(), 0));
    window.click("返回");
    // The detail page was opened before the audio moved, so it has to take up the change by
    // itself. Chapter index 0 shows title 1, and the next one title 2.
    EXPECT_TRUE(window.sees(u"阅至："_s + chapterTitle(1)));
    handler().playback()->next();
    EXPECT_TRUE(window.sees(u"阅至："_s + chapterTitle(2)));

    // A copy of the item, as the shelf or the history opens it, follows as well.
    window.click("返回");
    window.navigator.open(u"/detail"_s, RouteArguments("siteRule", audioRule).with("searchItem", itemOf(audioRule)));
    window.find("听");
    handler().playback()->next();
    EXPECT_TRUE(window.sees(u"阅至："_s + chapterTitle(3)));
}

TEST_F(Audio, ShowsACoverGivenRelativeToTheRulesHostWithItsHeaders) {
    const auto item = itemOf(audioRule);
    // The cover is a path without a host, then a comma and the request headers as JSON. The path
    // has to be completed with the rule's host, and the header must arrive with the request.
    item->cover = uR"(/covers/2.png,{"Referer": "r"})"_s;
    PageWindow window({route<AudioPageController>(u"/audio"_s)});
    openContent(window.navigator, audioRule, item);
    ASSERT_TRUE(waitUntil([&] { return !site.requestsTo(u"/covers/2.png"_s).isEmpty(); }));
    EXPECT_EQ(site.requestsTo(u"/covers/2.png"_s).first().header("referer"), "r");
}

TEST_F(Audio, AFailedChapterListLeavesOnlyTheWayToTryAgain) {
    site.route(u"/audio/chapters"_s, SiteReply{.status = 500});
    PageWindow window({route<AudioPageController>(u"/audio"_s)});
    openContent(window.navigator, audioRule, at(itemOf(audioRule), 3, 0));
    ASSERT_TRUE(window.sees(u"重试"_s));
    // Without a chapter list there is nothing to play or to step to, unlike a single failed
    // chapter, which leaves its neighbours within reach.
    for (const char* control : {"播放", "上一集", "下一集"}) EXPECT_FALSE(window.find(control).isEnabled()) << control;
    window.screenshot(u"audio-no-chapters"_s);
}

}  // namespace
}  // namespace qoru
