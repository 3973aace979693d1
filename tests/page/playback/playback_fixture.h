/*
 * Base for the playback tests: serves the sample sites, stores their rules and offers helpers to
 * build items, wait for playback and read saved records. The audio handler is shared by the whole
 * process, so every test stops it before the library is taken down.
 */
#pragma once

#include "database/favorite_manage.h"
#include "database/history_manage.h"
#include "database/site_rule_manage.h"
#include "page/common/playback/my_audio_player_handler_windows.h"
#include "page/common/playback/my_audio_service.h"
#include "support/library_fixture.h"
#include "support/media/sample_media.h"
#include "support/sample_art.h"
#include "support/sample_sites.h"

namespace qoru {

/// The sample video and audio sites with their rules stored, and no sound device.
class PlaybackTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        MediaPlayer::useNullAudioOutput();
        sample::addPictures(site);
        await(SiteRuleManage::updateAll({videoRule, audioRule}));
    }

    void TearDown() override {
        // Comes first because a playback still running would go on into the next test and might
        // save to a library that is being closed.
        await(MyAudioService::stop());
        LibraryTest::TearDown();
    }

    /// As a search finds it, without chapters.
    std::shared_ptr<SearchItem> itemOf(const SiteRule& rule, int book = 1) const {
        const QString folder = rule.siteType == SiteType::video ? u"/video"_s : u"/audio"_s;
        auto item = std::make_shared<SearchItem>(sample::book(book).title, rule.siteId, *rule.siteName, rule.siteType,
                                                 site.url(folder + u"/book?id=%1"_s.arg(book)));
        item->cover = site.url(u"/covers/%1.png"_s.arg(book));
        return item;
    }

    // Changes the item it is given and returns the same pointer; it makes no copy.
    static std::shared_ptr<SearchItem> at(std::shared_ptr<SearchItem> item, qint64 chapter, qint64 position) {
        item->durChapterIndex = chapter;
        item->durContentIndex = position;
        return item;
    }

    /// Waits until the chapter plays, beyond the position.
    static bool plays(ChapterPlayback& playback, int chapter, qint64 position = 0) {
        return waitUntil([&] {
            // The position must be greater than the bound, so a chapter that is loaded but still
            // stands at 0 does not count as playing.
            return playback.chapters()->index() == chapter && playback.player()->isLoaded() && playback.isPlaying() &&
                   playback.player()->position() > position;
        });
    }

    // Needs a known duration, so call it once plays has succeeded. The last 100 ms then run out by
    // themselves, as at a real end.
    static void seekToEnd(ChapterPlayback& playback) { playback.seek(playback.player()->duration() - 100); }

    /// These two give an empty item when there is no such record.
    static SearchItem inHistory(const SearchItem& item) {
        const auto entry = HistoryManage::collection().get(HistoryItem{item}.recordId());
        return entry ? *entry->searchItem : SearchItem();
    }
    static SearchItem onShelf(const SearchItem& item) {
        const auto entry = FavoriteManage::collection().get(FavoriteItem::idOf(item));
        return entry ? *entry->searchItem : SearchItem();
    }

    // Has to stay above the two rules: members are initialised in order of declaration, and both
    // rules are made from the site.
    TestSite site;
    SiteRule videoRule = sample::addVideoSite(site);
    SiteRule audioRule = sample::addAudioSite(site);
};

}  // namespace qoru
