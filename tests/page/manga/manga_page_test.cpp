/*
 * Reads a manga chapter in a real window and checks, by the colour of single pixels, which picture
 * is in sight. The fixture serves twelve plain pictures of different colours for three chapters;
 * shows() reads the screen, while isAt() reads the place that the page writes into the item it
 * shares with the test. Between them the tests scroll the strip, turn pages in both directions,
 * zoom, use the menu and try failed loads again. Input goes in only after a wait for the state it
 * starts from, as pictures load asynchronously.
 */
#include <QTest>

#include "database/favorite_manage.h"
#include "database/history_manage.h"
#include "database/profile.h"
#include "page/manga/manga_controller.h"
#include "support/chapter_site.h"
#include "support/library_fixture.h"
#include "support/page_window.h"
#include "support/sample_art.h"
#include "support/sample_pictures.h"
#include "support/sample_sites.h"

namespace qoru {
namespace {

constexpr int kPictureCount = 12;
constexpr QSize kPictureSize(100, 200);

// Gives each picture its own colour, so that one pixel is enough to tell it: picture 1 is (20,
// 100, 190) and picture 12 is (240, 100, 80). A thirteenth would need a red of 260, past the limit
// of 255.
QColor colourOf(int number) {
    return QColor(number * 20, 100, 200 - number * 10);
}

class Manga : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        site.emplace(SiteType::manga);
        QStringList pictures;
        for (int number = 1; number <= kPictureCount; ++number) {
            const QString path = u"/%1.png"_s.arg(number);
            site->route(path, SiteReply::bytes(samplePicture(kPictureSize, colourOf(number)), "image/png"));
            pictures.append(site->url(path));
        }
        // The chapters share their pictures, so a colour tells the picture but not the chapter.
        // That takes isAt().
        for (int chapter = 0; chapter < 3; ++chapter) site->serve(chapter, pictures);
        window.emplace(std::vector{route<MangaController>("/manga")});
        // Pixel positions and offsets in the tests are for this size. The strip draws a 100 by 200
        // picture 360 by 720, taller than the window, while a single page fits it in at 320 by
        // 640.
        window->resize(360, 640);
    }

    // Pages are closed and waited for while their window and the library still exist, as a closing
    // page may need both; then these go in the reverse order of SetUp().
    void TearDown() override {
        await(window->navigator.closeAll());
        window.reset();
        LibraryTest::TearDown();
    }

    QCoro::Task<> open() { return window->navigator.toNamed("/manga", site->readerArguments()); }

    /// Waits until the middle of the window shows this picture.
    bool shows(int number) {
        return waitUntil([&] { return window->screenshot().pixelColor(180, 320) == colourOf(number); });
    }

    // Chapters count from 0 and pictures from 1, so isAt(2, 1) is the first picture of the third
    // chapter.
    bool isAt(int chapter, int number) {
        const SearchItem& item = *site->item;
        return waitUntil([&] { return item.durChapterIndex == chapter && item.durContentIndex == number; });
    }

    std::optional<ChapterSite> site;
    std::optional<PageWindow> window;
};

TEST_F(Manga, ScrollsFromTheSavedPictureAndSavesWhereItEnds) {
    site->item->durChapterIndex = 1;
    site->item->durContentIndex = 8;
    // The favorite exists before the page opens, so that the end of the test can see its saved
    // place change.
    await(FavoriteManage::update(*site->item));
    auto closed = open();
    ASSERT_TRUE(shows(8));
    EXPECT_TRUE(window->sees("8/12"));
    // Opening at picture 8 loads nothing as far up as picture 1.
    EXPECT_TRUE(site->requestsTo("/1.png").isEmpty());

    window->wheel(-7);
    ASSERT_TRUE(shows(7));
    window->press(Qt::Key_Right);
    ASSERT_TRUE(shows(8));
    // Pictures are 720 high here, so a single drag inside the window cannot pass one; the two
    // together move 560 + 300 = 860.
    window->dragFrom({180, 600}, {0, -560});
    window->dragFrom({180, 600}, {0, -300});
    ASSERT_TRUE(shows(9));
    window->press(Qt::Key_End);
    ASSERT_TRUE(shows(kPictureCount));
    window->press(Qt::Key_End);
    window->click("阅读下一章");
    ASSERT_TRUE(isAt(2, 1));
    ASSERT_TRUE(shows(1));
    window->wheel(7);
    ASSERT_TRUE(shows(2));

    window->press(Qt::Key_Escape);
    await(std::move(closed));
    // The favorite and the history entry both hold the last place: the third chapter, where the
    // wheel went on from picture 1 to 2.
    for (const auto& saved :
         {FavoriteManage::collection().all().at(0).searchItem, HistoryManage::collection().all().at(0).searchItem}) {
        EXPECT_EQ(saved->durChapterIndex, 2);
        EXPECT_EQ(saved->durContentIndex, 2);
    }
}

TEST_F(Manga, PagesTurnInTheChosenDirectionAndIntoTheNeighbouringChapters) {
    site->item->durChapterIndex = 1;
    site->item->durContentIndex = 2;
    open();
    ASSERT_TRUE(shows(2));
    // forwardSide mirrors the gestures: a click on the forward side is at x = 180 + 150 = 330 for
    // left to right, and at 180 - 150 = 30 for right to left.
    const struct {
        const char* mode;
        qint64 stored;
        Qt::Key forwardKey;
        int forwardSide;
    } cases[] = {{"普通模式", 1, Qt::Key_Right, 1}, {"日漫模式", 2, Qt::Key_Left, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        window->clickAt({180, 320});
        window->click(c.mode);
        window->press(Qt::Key_Space);
        EXPECT_EQ(Profile::instance().mangaDirection(), c.stored);
        ASSERT_TRUE(shows(2));

        window->press(c.forwardKey);
        ASSERT_TRUE(shows(3));
        window->clickAt({180 + 150 * c.forwardSide, 320});
        ASSERT_TRUE(shows(4));
        // Dragging towards the forward side pulls the page before into sight. The drag of 30 is
        // too short to turn; if it did, the two drags would end at picture 2 instead of 3.
        window->dragFrom({180, 320}, {30 * c.forwardSide, 0});
        window->dragFrom({180, 320}, {120 * c.forwardSide, 0});
        ASSERT_TRUE(shows(3));
        // Back to picture 2, where the next case expects to begin.
        window->wheel(-1);
        ASSERT_TRUE(shows(2));
    }

    // Up goes from picture 2 to 1 and then to the last picture of the chapter before. The minus
    // key below also goes back a chapter, but to its first picture.
    window->press(Qt::Key_Up);
    window->press(Qt::Key_Up);
    ASSERT_TRUE(isAt(0, kPictureCount));
    ASSERT_TRUE(shows(kPictureCount));
    window->press(Qt::Key_Down);
    ASSERT_TRUE(isAt(1, 1));
    window->press(Qt::Key_Equal);
    ASSERT_TRUE(isAt(2, 1));
    window->press(Qt::Key_Minus);
    ASSERT_TRUE(isAt(1, 1));
}

TEST_F(Manga, APageZoomsByWheelDoubleClickAndKeysAndAZoomedOnePansWithTheMouse) {
    Profile::instance().setMangaDirection(MangaController::LeftToRight);
    site->item->durChapterIndex = 1;
    site->item->durContentIndex = 2;
    open();
    ASSERT_TRUE(shows(2));
    const MangaController& page = *window->navigator.top<MangaController>();
    int menuShown = 0;
    // Counts the menu's changes, because the first half of a double click must not open it as a
    // single click would.
    QObject::connect(&page, &MangaController::showMenuChanged, [&] { ++menuShown; });
    const QPoint middle(180, 320);
    // The picture fits between blank sides, which it covers once enlarged.
    const auto sideShows = [&](std::optional<int> number) {
        // The fitted picture is 320 wide in a window of 360, which leaves 20 blank pixels on
        // either side, and x = 5 is among them. Without a number, this waits until neither picture
        // 2 nor the next one is seen there.
        return waitUntil([&] {
            const QColor side = window->screenshot().pixelColor(5, 320);
            return number ? side == colourOf(*number) : side != colourOf(2) && side != colourOf(3);
        });
    };
    ASSERT_TRUE(sideShows(std::nullopt));

    QTest::mouseDClick(&window->window(), Qt::LeftButton, {}, middle);
    EXPECT_EQ(page.zoom(), 2);
    EXPECT_TRUE(sideShows(2));
    const QPointF corner = page.zoomOffset();
    window->dragFrom(middle, {100, 60});
    EXPECT_EQ(page.zoomOffset(), corner + QPointF(100, 60)) << "a drag moves the enlarged picture";
    window->screenshot("manga-zoomed");
    window->dragFrom(middle, {-1000, 0});
    // At zoom 2 the page is 720 wide in a window of 360, so its offset goes no lower than 360 -
    // 720 = -360, however long the drag.
    EXPECT_EQ(page.zoomOffset().x(), -360) << "up to its edge, and turns no page";
    EXPECT_EQ(page.current(), 1);
    // Qt Test stamps mouse events by a clock of its own. Moving it on by the interval keeps the
    // next press from being taken as a further click of the last double click.
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    QTest::mouseDClick(&window->window(), Qt::LeftButton, {}, {20, 320});
    EXPECT_EQ(page.zoom(), 1) << "a double click on a side of an enlarged picture lets it fit, and turns nothing";
    EXPECT_TRUE(sideShows(std::nullopt));
    EXPECT_EQ(page.current(), 1);

    // A notch is a factor of 1.25, and negative ones enlarge: two give 1.5625, and one back gives
    // 1.25.
    window->wheel(-2, middle, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(page.zoom(), 1.25 * 1.25);
    window->wheel(1, middle, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(page.zoom(), 1.25);
    window->press(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(page.zoom(), 1);
    // Without Ctrl, the equal and minus keys change the chapter, hence the check of the place
    // after these.
    window->press(Qt::Key_Equal, Qt::ControlModifier);
    window->press(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(page.zoom(), 1.25 * 1.25);
    window->press(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(page.zoom(), 1.25);
    EXPECT_TRUE(isAt(1, 2)) << "these keys change no chapter";

    window->press(Qt::Key_Right);
    ASSERT_TRUE(shows(3));
    EXPECT_EQ(page.zoom(), 1) << "a turn shows the next picture whole";
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    QTest::mouseDClick(&window->window(), Qt::LeftButton, {}, {330, 320});
    // On a fitted page both clicks count as turns, from 3 to 4 to 5, unlike the same double click
    // on an enlarged one.
    EXPECT_TRUE(shows(5)) << "quick clicks on a side turn a page each";
    EXPECT_EQ(menuShown, 0);

    window->clickAt(middle);
    EXPECT_TRUE(window->sees("普通模式")) << "a single click shows the menu";
    window->click("滚动模式");
    window->press(Qt::Key_Space);
    const QQuickItem& strip = window->find("pictureStrip");
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    QTest::mouseDClick(&window->window(), Qt::LeftButton, {}, middle);
    EXPECT_EQ(page.zoom(), 2);
    EXPECT_EQ(page.stripWidth(), 720) << "the strip widens";
    // The strip is 720 wide in a view of 360, so its middle is in sight at (720 - 360) / 2 = 180.
    EXPECT_TRUE(waitUntil([&] { return strip.property("contentX").toDouble() == 180; })) << "around its middle";
    window->dragFrom(middle, {100, 0});
    EXPECT_TRUE(waitUntil([&] { return strip.property("contentX").toDouble() < 180; }));
    window->wheel(1, middle, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(page.zoom(), 2 / 1.25);
    window->screenshot("manga-strip-zoomed");
    window->press(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(page.stripWidth(), 360);
}

TEST_F(Manga, TheMenuSeeksPicksAChapterAndAddsAFavorite) {
    open();
    ASSERT_TRUE(shows(1));
    window->press(Qt::Key_Return);
    window->drag("pictureSlider", {170, 0});
    ASSERT_TRUE(isAt(0, kPictureCount));
    ASSERT_TRUE(shows(kPictureCount));
    window->click("日漫模式");
    // The same drag to the right that reached the last picture now reaches the first, as the
    // slider runs from right to left in this mode.
    window->drag("pictureSlider", {170, 0});
    ASSERT_TRUE(isAt(0, 1));
    window->screenshot("manga-right-to-left");
    window->click("滚动模式");

    window->click("目录");
    window->click("第3章 山雨欲来");
    ASSERT_TRUE(isAt(2, 1));
    // The slider counts from 0, so this is picture 1.
    EXPECT_EQ(window->find("pictureSlider").property("value"), 0);

    window->click("加入收藏");
    window->click("收藏");
    window->find("移出收藏");
    EXPECT_EQ(FavoriteManage::collection().all().at(0).searchItem->durChapterIndex, 2);

    window->resize(1200, 640);
    // In a wide window the strip leaves x = 100 uncovered until 横屏 lets it spread that far.
    EXPECT_NE(window->screenshot().pixelColor(100, 320), colourOf(1));
    window->click("横屏");
    EXPECT_EQ(window->screenshot().pixelColor(100, 320), colourOf(1));
}

TEST_F(Manga, PicturesComeWithTheirHeadersThroughTheRulesScriptOrInlineAndMayBeRelative) {
    // Cuts off as many bytes as coverParam.type has letters. The two served pictures start with
    // the 7 bytes of "content", so they decode only if that is the type the script is given; the
    // inline picture carries no such prefix.
    site->rule.coverDecryptJs = "return JSON.stringify({bytes: coverParam.bytes.slice(coverParam.type.length)})";
    site->route("/locked", SiteReply::bytes("content" + samplePicture(kPictureSize, colourOf(5)), "image/png"));
    site->route("/img/p1", SiteReply::bytes("content" + samplePicture(kPictureSize, colourOf(7)), "image/png"));
    // An entry is an address, optionally followed by a comma and a JSON object of request headers.
    // The third address is relative and must be resolved against the site.
    site->serve(0, {site->url("/locked") + R"(,{"Referer": "http://a.test/"})",
                    "data:image/png;base64," + samplePicture(kPictureSize, colourOf(6)).toBase64(),
                    R"(/img/p1,{"Referer": "http://b.test/"})"});
    Profile::instance().setMangaDirection(MangaController::LeftToRight);
    open();
    ASSERT_TRUE(shows(5));
    EXPECT_EQ(site->requestsTo("/locked").at(0).header("referer"), "http://a.test/");
    window->press(Qt::Key_Right);
    EXPECT_TRUE(shows(6));
    window->press(Qt::Key_Right);
    EXPECT_TRUE(shows(7));
    EXPECT_EQ(site->requestsTo("/img/p1").at(0).header("referer"), "http://b.test/");
    window->screenshots("manga-relative-picture");
}

TEST_F(Manga, AnEmptyChapterAndAMissingPictureCanBeTriedAgain) {
    site->item->durChapterIndex = 0;
    site->item->durContentIndex = 2;
    site->serve(0, {});
    open();
    ASSERT_TRUE(window->seesPart("本章没有内容"));
    window->screenshots("manga-failed");
    window->resize(360, 640);

    // Nothing is routed at /late.png yet, so the chapter loads while its second picture fails. The
    // saved place, picture 2, has to survive the empty chapter for that failure to be the one in
    // sight.
    site->serve(0, {site->url("/1.png"), site->url("/late.png"), site->url("/3.png")});
    window->click("重试");
    ASSERT_TRUE(window->sees("第 2 张图片加载失败"));
    window->screenshot("manga-missing-picture");
    site->route("/late.png", SiteReply::bytes(samplePicture(kPictureSize, colourOf(2)), "image/png"));
    window->click("重试");
    EXPECT_TRUE(shows(2));
    EXPECT_TRUE(isAt(0, 2));
}

TEST_F(Manga, ReadsTheSampleSite) {
    sample::addPictures(*site);
    site->adopt(sample::addComicSite(*site), "/comic/book?id=3");
    open();
    ASSERT_TRUE(waitUntil([&] { return window->screenshot().pixelColor(5, 5) == Qt::white; }));
    window->screenshots("manga");
    window->press(Qt::Key_End);
    ASSERT_TRUE(window->sees("8/8"));
    window->screenshots("manga-end");
    window->press(Qt::Key_Space);
    window->click("下一章");
    ASSERT_TRUE(window->sees("1/8"));
    window->screenshots("manga-menu");
    window->click("日漫模式");
    window->screenshots("manga-pages");
}

TEST_F(Manga, ClosesWhilePicturesAreOnTheirWay) {
    const Completer<SiteReply> answer;
    // A script that returns null leaves the picture as it came, which the last check of this test
    // depends on.
    site->rule.coverDecryptJs = "return null";
    site->routeWaiting("/1.png", [answer](const SiteRequest&) { return answer.future(); });
    auto closed = open();
    // The page may close only after its request has reached the site, or nothing would be on its
    // way.
    ASSERT_TRUE(waitUntil([&] { return !site->requestsTo("/1.png").isEmpty(); }));
    window->screenshot("manga-loading-picture");
    const QPointer page(window->navigator.top());
    window->press(Qt::Key_Escape);
    await(std::move(closed));
    // The answer is held back until the page object is destroyed, so it arrives with nobody left
    // to take it. A newly opened page must still show the picture.
    ASSERT_TRUE(waitUntil([&] { return page.isNull(); }));

    answer.complete(SiteReply::bytes(samplePicture(kPictureSize, colourOf(1)), "image/png"));
    open();
    EXPECT_TRUE(shows(1));
}

}  // namespace
}  // namespace qoru
