/*
 * Checks how a ChapterReader loads chapters from a scripted site and what it writes back to the
 * item, the favorites and the history. The fixture serves three chapters, collects the lines of
 * each loaded signal in heard, and lets a test hold an answer back to fix the order of events.
 * Most tests open the reader, wait until it stops loading, and then compare heard with the
 * position kept in the shared item.
 */
#include "page/common/chapter_reader.h"

#include "database/favorite_manage.h"
#include "database/history_manage.h"
#include "support/chapter_site.h"
#include "support/library_fixture.h"

namespace qoru {
namespace {

using Kind = ChapterReader::Kind;
using testing::ElementsAre;

class Chapters : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        site.emplace(SiteType::manga);
        item = site->item;
        // Chapter n answers with its own number and a blank line. The tests hear just the number,
        // so blank lines are dropped before loaded is emitted.
        for (int chapter = 0; chapter < 3; ++chapter) site->serve(chapter, {QString::number(chapter), " "});
    }

    void open(Kind kind) {
        reader.emplace(item, kind);
        QObject::connect(&*reader, &ChapterReader::loaded, [this](const QStringList& lines) { heard += lines; });
        reader->open();
        settle();
    }

    // A failed ASSERT leaves only this helper, so after a timeout the calling test still runs on
    // and may report follow-up failures.
    void settle() {
        ASSERT_TRUE(waitUntil([&] { return !reader->isLoading(); }));
    }

    /// Makes the chapter's answer wait for the completer.
    Completer<SiteReply> holdBack(int chapter) {
        // The handler keeps a copy of the completer, and completing the returned one answers the
        // request, however late that happens.
        const Completer<SiteReply> answer;
        site->routeWaiting(ChapterSite::pathOf(chapter), [answer](const SiteRequest&) { return answer.future(); });
        return answer;
    }

    bool isAskedFor(int chapter) {
        return waitUntil([&] { return !site->requestsTo(ChapterSite::pathOf(chapter)).isEmpty(); });
    }

    // Reads the stored copy, not the shared item. The item must be a favorite already, since the
    // result is dereferenced unchecked.
    SearchItem favorite() const { return *FavoriteManage::isFavorite(*item).value().searchItem; }

    std::optional<ChapterSite> site;
    std::shared_ptr<SearchItem> item;
    std::optional<ChapterReader> reader;
    QStringList heard;
};

TEST_F(Chapters, SavesAfterALoadWithoutUndoingTheShelf) {
    item->durChapterIndex = 1;
    item->durContentIndex = 7;
    item->updateFlag = true;
    await(FavoriteManage::update(*item));
    open(Kind::pictures);
    EXPECT_THAT(heard, ElementsAre("1"));
    EXPECT_EQ(reader->position(), 7);
    // The save after a load is not awaited by open(), so the test polls for both effects: the
    // cleared update mark and the single history entry.
    ASSERT_TRUE(waitUntil([&] { return !favorite().updateFlag && HistoryManage::collection().all().size() == 1; }));
    // Nobody moved to chapter 2. Its request shows that the following chapter is fetched ahead.
    EXPECT_TRUE(isAskedFor(2));

    // The group changes in the database while the reader still holds the older item. The save must
    // bring chapter and position without writing the old group back.
    SearchItem moved = favorite();
    moved.group = "新分组";
    await(FavoriteManage::update(moved));
    reader->previous();
    settle();
    EXPECT_EQ(reader->position(), 0);
    reader->setPosition(3);
    await(reader->save());
    EXPECT_EQ(favorite().durChapter, "第1章 山雨欲来");
    EXPECT_EQ(favorite().durContentIndex, 3);
    EXPECT_EQ(favorite().group, "新分组");
}

TEST_F(Chapters, AFailedOrEmptyChapterKeepsThePositionAndCanBeTriedAgain) {
    site->route(ChapterSite::pathOf(1), SiteReply{.status = 500});
    site->serve(2, {});
    open(Kind::playback);
    reader->setPosition(5);

    // index() follows to the chapter that failed, while the item stays at chapter 0, position 5.
    // Even setPosition(9) must not reach it, or the place last read would be lost.
    for (const int chapter : {1, 2}) {
        reader->goTo(chapter);
        settle();
        EXPECT_TRUE(reader->isFailed());
        EXPECT_EQ(reader->index(), chapter);
        reader->setPosition(9);
        EXPECT_EQ(item->durChapterIndex, 0);
        EXPECT_EQ(item->durContentIndex, 5);
    }
    EXPECT_THAT(reader->error().toStdString(), testing::HasSubstr("本章没有内容"));

    site->serve(2, {"late"});
    reader->refresh();
    settle();
    EXPECT_THAT(heard, ElementsAre("0", "late"));
    EXPECT_EQ(item->durChapterIndex, 2);
    EXPECT_EQ(item->durContentIndex, 0);
}

TEST_F(Chapters, RefreshGoesPastTheCacheAndKeepsThePosition) {
    open(Kind::playback);
    reader->setPosition(5);
    // The site now answers differently, yet open() still yields "0" from the cache. Only refresh()
    // asks again and yields "new", with position 5 kept.
    site->serve(0, {"new"});
    reader->open();
    settle();
    reader->refresh();
    settle();
    EXPECT_THAT(heard, ElementsAre("0", "0", "new"));
    EXPECT_EQ(reader->position(), 5);
}

TEST_F(Chapters, ALoadThatWasSupersededOrOutlivesTheReaderIsNotHeard) {
    const Completer<SiteReply> second = holdBack(1);
    const Completer<SiteReply> third = holdBack(2);
    open(Kind::playback);
    reader->next();
    ASSERT_TRUE(isAskedFor(1));
    // Moving on while chapter 1 is pending makes its answer stale. Completing it must neither end
    // the loading state nor reach heard.
    reader->next();
    second.complete(ChapterSite::replyOf({"1"}));
    ASSERT_TRUE(isAskedFor(2));
    EXPECT_TRUE(reader->isLoading());

    // The reader is gone before chapter 2 is answered. The two "0" entries come from opening
    // chapter 0 twice.
    reader.reset();
    third.complete(ChapterSite::replyOf({"2"}));
    open(Kind::playback);
    EXPECT_THAT(heard, ElementsAre("0", "0"));
    EXPECT_EQ(item->durChapterIndex, 0);
}

TEST_F(Chapters, FetchesAMissingListAndStaysWithinIt) {
    item->chapters.reset();
    // Index 40 lies beyond the two chapters fetched later, so it is brought down to the last one,
    // index 1, named 二.
    item->durChapterIndex = 40;
    site->rule.chapterRule = {.list = "a", .title = "text", .url = "href"};
    site->storeRule();
    site->route("/b/1", SiteReply::html("<p>"));
    open(Kind::pictures);
    EXPECT_TRUE(reader->isFailed());
    // With no chapter list there is nothing to record, so a save leaves the history empty.
    await(reader->save());
    EXPECT_TRUE(HistoryManage::collection().all().isEmpty());

    site->route("/b/1", SiteReply::html("<a href='/b/1/1.html'>一</a><a href='/b/1/2.html'>二</a>"));
    reader->refresh();
    settle();
    EXPECT_EQ(reader->chapterName(), "二");
    const ToastSpy toasts;
    reader->next();
    EXPECT_THAT(toasts.messages, ElementsAre("已经是最后一章了"));
    EXPECT_THAT(heard, ElementsAre("1"));
}

}  // namespace
}  // namespace qoru
