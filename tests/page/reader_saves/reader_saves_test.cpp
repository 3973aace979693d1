/*
 * Reads a favorite in the reader of each type and checks that saving the progress leaves alone
 * what the user has changed. The item reaches the reader with the site's own name, cover and
 * texts, while the shelf holds the user's, so a reader that wrote back its whole item would be
 * found out. The way leads from the detail page or the history to the reader, and closing the
 * reader triggers the save that is compared at the end.
 */
#include "database/favorite_manage.h"
#include "database/history_manage.h"
#include "page/audio/audio_page_controller.h"
#include "page/common/playback/my_audio_service.h"
#include "page/detail/detail_controller.h"
#include "page/history/history_controller.h"
#include "page/manga/manga_controller.h"
#include "page/novel/novel_page_provider.h"
#include "page/rss/rss_controller.h"
#include "page/video/video_player_controller.h"
#include "player/media_player.h"
#include "support/chapter_site.h"
#include "support/library_fixture.h"
#include "support/media/sample_media.h"
#include "support/page_window.h"
#include "support/sample_pictures.h"

namespace qoru {
namespace {

// Two seconds after the epoch, so any save made with the present time is later and can be told
// from the stored record.
constexpr qint64 kReadBefore = 2000;

/// A favorite that the user has renamed and given a cover, authors, a description and tags of their own,
/// reached as a search finds it or as the history keeps it, and read in the reader of its type.
class ReaderSaves : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        MediaPlayer::useNullAudioOutput();
    }

    void TearDown() override {
        // The audio plays on in a handler that outlives the window, so it is stopped before the
        // library goes.
        await(MyAudioService::stop());
        LibraryTest::TearDown();
    }

    static std::vector<Route> routes() {
        return {route<DetailController>(u"/detail"_s),  route<HistoryController>(u"/history"_s),
                route<NovelPageProvider>(u"/novel"_s),  route<MangaController>(u"/manga"_s),
                route<RssController>(u"/rss"_s),        route<VideoPlayerController>(u"/video"_s),
                route<AudioPageController>(u"/audio"_s)};
    }

    /// Gives each chapter content that the reader of the site's type can show.
    static void serveChapters(ChapterSite& site) {
        for (const QString& picture : {u"/p.png"_s, u"/site.png"_s}) {
            site.route(picture, SiteReply::bytes(samplePicture({40, 30}), "image/png"));
        }
        // Plain text suits the novel; the branches below replace it with a picture address, markup
        // or a media address for the other types.
        QString line = u"第一段"_s;
        if (site.rule.siteType == SiteType::manga) {
            line = site.url(u"/p.png"_s);
        } else if (site.rule.siteType == SiteType::rss) {
            line = u"<p>第一段</p>"_s;
        } else if (site.rule.siteType == SiteType::video) {
            line = sample::serveMedia(site, u"/v.mp4"_s, sample::Media::film);
        } else if (site.rule.siteType == SiteType::audio) {
            line = sample::serveMedia(site, u"/a.mp3"_s, sample::Media::tune);
        }
        // Three chapters are enough to read the middle one, index 1, with neighbours on both
        // sides.
        for (int chapter = 0; chapter < 3; ++chapter) site.serve(chapter, {line});
    }

    static SearchItem shelve(const ChapterSite& site) {
        // A copy, so the item of the site keeps its own values and the user's changes exist on the
        // shelf alone.
        SearchItem favorite = *site.item;
        favorite.name = u"我起的书名"_s;
        favorite.cover = site.url(u"/p.png"_s);
        favorite.author = QStringList{u"我"_s};
        favorite.description = u"我写的简介"_s;
        favorite.tags = QStringList{u"在读"_s};
        favorite.createTime = 1000;
        favorite.group = u"甲"_s;
        favorite.durChapterIndex = 1;
        favorite.lastReadTime = kReadBefore;
        favorite.updateTime = nowMilliseconds();
        await(FavoriteManage::update(favorite));
        return favorite;
    }

    /// The item as its site lists it, found a moment ago.
    static SearchItem hit(const ChapterSite& site) {
        // Shares the site and the address with the favorite but no other text, so the two are
        // matched as the same item while a mix-up of their fields would show.
        SearchItem found(u"书1"_s, *site.item->siteId, u"站"_s, site.rule.siteType, *site.item->url);
        found.cover = site.url(u"/site.png"_s);
        found.author = QStringList{u"站方"_s};
        found.description = u"站方简介"_s;
        found.tags = QStringList{u"连载"_s};
        return found;
    }

    static SearchItem stored(const SearchItem& item) { return *FavoriteManage::isFavorite(item).value().searchItem; }
};

TEST_F(ReaderSaves, EveryReaderKeepsWhatTheUserMadeOfTheFavoriteFromBothDoors) {
    const struct {
        qint64 type;
        QString reader;
    } readers[] = {{SiteType::novel, u"/novel"_s},
                   {SiteType::manga, u"/manga"_s},
                   {SiteType::rss, u"/rss"_s},
                   {SiteType::video, u"/video"_s},
                   {SiteType::audio, u"/audio"_s}};
    // Ten rounds, five types by two ways in, each with a new site and window, so that a failure in
    // one does not depend on the round before.
    for (const auto& [type, reader] : readers) {
        for (const bool fromHistory : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "type " << type << (fromHistory ? ", from the history" : ", from a hit"));
            ChapterSite site(type);
            serveChapters(site);
            const SearchItem favorite = shelve(site);
            // A record left by the round before would add an entry to the history page and could
            // supply a place to read from.
            await(HistoryManage::clear());
            PageWindow window(routes());
            if (fromHistory) {
                SearchItem read = hit(site);
                read.durChapterIndex = 1;
                // One millisecond older than the shelf's record: 1999 against 2000. The history
                // thus holds the site's texts with an earlier reading time.
                read.lastReadTime = kReadBefore - 1;
                await(HistoryManage::update(read));
                window.navigator.open(u"/history"_s);
                window.click(u"书1"_s);
            } else {
                window.navigator.open(u"/detail"_s,
                                      RouteArguments("searchItem", std::make_shared<SearchItem>(hit(site))));
            }
            DetailController* detail = nullptr;
            // The page on top may still be the history, which gives a null pointer here. Opening
            // the reader before details and chapters are loaded would hand it an unfinished item.
            ASSERT_TRUE(waitUntil([&] {
                detail = window.navigator.top<DetailController>();
                return detail && !detail->detailLoading() && !detail->chapterLoading();
            }));
            detail->open();
            ASSERT_TRUE(waitUntil([&] { return window.navigator.currentRoute() == reader; }));
            // The very object the reader works on, shared through the route's arguments, so its
            // progress can be watched from here.
            const auto item = window.navigator.currentArguments().required<std::shared_ptr<SearchItem>>("searchItem");
            // Closing has to wait for this: the title of the second chapter shows that the reader
            // has taken up index 1.
            ASSERT_TRUE(waitUntil([&] { return item->durChapter == u"第2章 山雨欲来"_s && !item->updateFlag; }));
            window.navigator.top()->close();
            // The save runs on after the page has closed. The present time in the record is the
            // sign that it has reached the shelf.
            ASSERT_TRUE(waitUntil([&] { return stored(favorite).lastReadTime > kReadBefore; }));

            const SearchItem saved = stored(favorite);
            // Compared with the favorite as it was shelved, so a single value of the site's in any
            // of these fields fails the round.
            EXPECT_EQ(saved.name, favorite.name);
            EXPECT_EQ(saved.cover, favorite.cover);
            EXPECT_EQ(saved.author, favorite.author);
            EXPECT_EQ(saved.description, favorite.description);
            EXPECT_EQ(saved.tags, favorite.tags);
            EXPECT_EQ(saved.createTime, favorite.createTime);
            EXPECT_EQ(saved.group, favorite.group);
            EXPECT_EQ(saved.durChapterIndex, 1);
            EXPECT_EQ(saved.chapters->size(), 3);
            // Lets pages and audio finish their work before the window and the site are destroyed
            // at the end of the round.
            await(window.navigator.closeAll());
            await(MyAudioService::stop());
        }
    }
}

}  // namespace
}  // namespace qoru
