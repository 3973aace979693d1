/*
 * Shows pictures in a real window of QML items and judges them by the pixels and frames that come
 * out. The fixture serves downloads from a test site, builds a window around each given view, and
 * counts frames, so that a test can wait for a colour or for the window to stop drawing. Red and
 * blue sample pictures on a white ground tell picture, error view and empty space apart.
 */
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include "net_image/picture_item.h"
#include "support/network.h"
#include "support/sample_pictures.h"
#include "support/test_site.h"
#include "support/testing.h"

namespace qoru {
namespace {

using namespace std::chrono_literals;

// Puts the file's bytes into the source itself, so the picture needs no request to the site.
QString inlined(const QByteArray& file) {
    return u"data:image;base64,"_s + file.toBase64();
}

class PictureViews : public testing::Test {
protected:
    void SetUp() override { startNetwork(); }
    // Keeps pictures of one test from being already known in the next, where a download or a fade
    // is expected.
    void TearDown() override { await(clearPictureCaches()); }

    /// Shows the view in a white window of 200 × 200.
    void show(const QString& view) {
        QQmlComponent component(&engine);
        component.setData(
            "import QtQuick; import Qoru.NetImage; import Qoru.Widget\n"
            "Window { width: 200; height: 200; color: 'white'; visible: true\n" +
                view.toUtf8() + "}",
            {});
        window.reset(qobject_cast<QQuickWindow*>(component.create()));
        // A failed assertion leaves this method but not the test that called it.
        ASSERT_TRUE(window) << component.errorString();
        // The signal comes on the GUI thread, the same one that reads and clears the counter.
        QObject::connect(window.get(), &QQuickWindow::afterAnimating, window.get(), [this] { ++frames; });
    }

    QQuickItem* item(const char* name) const { return window->findChild<QQuickItem*>(name); }
    PictureItem* picture() const { return window->findChild<PictureItem*>(); }
    QColor pixel(int x, int y) const { return window->grabWindow().pixelColor(x, y); }

    bool shows(int x, int y, const QColor& colour) const {
        // Asks for the exact colour, so a half-faded picture does not count yet.
        return waitUntil([&] { return pixel(x, y) == colour; });
    }

    /// Whether the window comes to draw no frame for a while.
    bool comesToRest() {
        QElapsedTimer quiet;
        quiet.start();
        return waitUntil(
            [&] {
                // Takes the count and sets it to zero. A single new frame starts the 300 ms of
                // quiet again.
                if (std::exchange(frames, 0) > 0) quiet.restart();
                return quiet.elapsed() > 300;
            },
            20s);
    }

    TestSite site;
    QQmlEngine engine;
    // Declared after the engine, so that the window goes first when the fixture is destroyed.
    std::unique_ptr<QQuickWindow> window;
    int frames = 0;
};

TEST_F(PictureViews, ACoverDownloadsFadesInAndRests) {
    const Completer<SiteReply> reply;
    // The copy in the handler shares its state with reply, so the download hangs until the test
    // completes it.
    site.routeWaiting("/a", [=](const SiteRequest&) { return reply.future(); });
    show(
        u"UIImageItem { objectName: 'cover'; width: 100; height: 100; radius: 20; cover: '%1' }"_s.arg(site.url("/a")));
    ASSERT_TRUE(waitUntil([&] { return picture()->downloading() && picture()->onScreen(); }));
    // At 300 the cover lies below the window of 200, where its running ring must not cause frames.
    item("cover")->setY(300);
    EXPECT_TRUE(comesToRest()) << "the ring stops outside the window";

    item("cover")->setY(0);
    reply.complete(SiteReply::bytes(samplePicture({400, 800}), "image/png"));
    EXPECT_TRUE(shows(50, 50, Qt::red));
    EXPECT_TRUE(picture()->awaited());
    EXPECT_EQ(picture()->naturalSize(), QSize(400, 800));
    EXPECT_TRUE(comesToRest());
    // The radius of 20 cuts the corner off. The tall picture fills the width of 100 and would be
    // 200 high, but must not reach below the item.
    EXPECT_EQ(pixel(1, 1), Qt::white);
    EXPECT_EQ(pixel(50, 110), Qt::white);

    item("cover")->setProperty("radius", 0);
    EXPECT_TRUE(shows(1, 1, Qt::red));
    // Fitted inside 100 × 100, a picture of 400 × 800 is 50 wide and spans x from 25 to 75: 20 is
    // white and 30 is red.
    item("cover")->setProperty("fit", BoxFit::Contain);
    EXPECT_TRUE(shows(20, 50, Qt::white));
    EXPECT_EQ(pixel(30, 50), Qt::red);

    item("cover")->setSize({200, 400});
    const auto provider = NetworkPictureProvider::of(site.url("/a"));
    // Right after resizing, the provider still holds the picture made 100 wide for the first size.
    // The wider one arrives later, from the data already loaded, as the single request shows.
    EXPECT_EQ(provider->picture().image.width(), 100);
    item("cover")->setSize({300, 600});
    EXPECT_TRUE(waitUntil([&] { return provider->picture().image.width() == 300; }));
    EXPECT_EQ(site.requests().size(), 1);
}

TEST_F(PictureViews, BadPicturesShowTheErrorViewUntilTheyAreMended) {
    show(u"NetworkPicture { objectName: 'view'; anchors.fill: parent; errorView: Rectangle { color: 'blue' } }"_s);
    // A broken suffix, bad base64, text in place of a picture and an address with no reply yet.
    // One request comes of all four.
    for (const QString& source : {site.url("/a") + ",{broken", u"data:;base64,@@"_s, inlined("text"), site.url("/a")}) {
        item("view")->setProperty("source", source);
        EXPECT_TRUE(shows(100, 100, Qt::blue)) << source;
    }
    EXPECT_EQ(site.requests().size(), 1);

    site.route("/a", SiteReply::bytes(samplePicture({8, 8}), "image/png"));
    QMetaObject::invokeMethod(item("view"), "reload");
    EXPECT_TRUE(shows(100, 100, Qt::red));
}

TEST_F(PictureViews, AnEmptyCoverIsTheNoCoverPictureAndAKnownOneNeedsNoFading) {
    show(u"UIImageItem { objectName: 'cover'; anchors.fill: parent }"_s);
    const auto isReady = [&] { return picture()->status() == PictureItem::Ready; };
    ASSERT_TRUE(waitUntil(isReady));
    EXPECT_EQ(picture()->naturalSize(), QImage(":/assets/nocover.jpg").size());

    item("cover")->setProperty("cover", inlined(samplePicture({8, 8})));
    EXPECT_TRUE(shows(100, 100, Qt::red));
    item("cover")->setProperty("cover", QString());
    ASSERT_TRUE(waitUntil(isReady));
    // Looked at as soon as it is ready: a picture shown before has to be opaque without a fade.
    EXPECT_EQ(picture()->opacity(), 1);
}

TEST_F(PictureViews, APageCanTakeItsHeightFromThePicture) {
    // The natural size is zero until the picture is there, so the condition avoids a division by
    // zero. Then 50 × 300 / 100 makes a height of 150, between the two pixels checked.
    show(
        uR"(NetworkPicture {
        width: 50; height: naturalSize.width > 0 ? width * naturalSize.height / naturalSize.width : 0
        source: '%1'
    })"_s.arg(inlined(samplePicture({100, 300}))));
    EXPECT_TRUE(shows(25, 145, Qt::red));
    EXPECT_EQ(pixel(25, 155), Qt::white);
}

TEST_F(PictureViews, AnAnimationPlaysOnlyWhileItCanBeSeen) {
    show(
        uR"(Item {
        objectName: 'list'; width: 100; height: 100; clip: true
        NetworkPicture { objectName: 'view'; width: 50; height: 50; source: '%1' }
    })"_s.arg(inlined(blinkingGif())));
    // Blue, red and blue again: a single change could also come from an animation that stops.
    const auto blinks = [&] { return shows(9, 9, Qt::blue) && shows(9, 9, Qt::red) && shows(9, 9, Qt::blue); };
    EXPECT_TRUE(blinks());

    // At 120 the view is still inside the window but outside the list, which clips at 100. So the
    // clipping parents count too.
    item("view")->setY(120);
    EXPECT_TRUE(comesToRest());
    item("view")->setY(0);
    EXPECT_TRUE(blinks());

    item("list")->setVisible(false);
    EXPECT_TRUE(comesToRest());
    item("list")->setVisible(true);
    EXPECT_TRUE(blinks());

    // This animation ends on blue, and after that no more frames may be drawn.
    item("view")->setProperty("source", inlined(blinkingGif(false)));
    EXPECT_TRUE(shows(9, 9, Qt::blue));
    EXPECT_TRUE(comesToRest());
    EXPECT_EQ(pixel(9, 9), Qt::blue);
}

TEST_F(PictureViews, ACoverFliesToTheNextPageAndBack) {
    show(
        uR"(
        RouteView { objectName: 'list'; UIImageItem { width: 40; height: 40; heroTag: 'a'; cover: '%1' } }
        RouteView {
            objectName: 'detail'; visible: false
            UIImageItem { y: 100; width: 80; height: 80; heroTag: 'a'; cover: '%1' }
        })"_s.arg(inlined(samplePicture({8, 8}))));
    ASSERT_TRUE(shows(20, 20, Qt::red));
    const QQuickItem* const landing = item("detail")->childItems().at(0);
    QList<QSizeF> takeOffs;
    bool toldItFlies = false;
    // Called directly, this runs for every frame on the render thread while the GUI thread is
    // blocked, so it sees the items as they are drawn. A queued call would see them later.
    QObject::connect(
        window.get(), &QQuickWindow::beforeSynchronizing, window.get(),
        [&, flying = false]() mutable {
            const auto layers = window->contentItem()->childItems();
            // The window has two views, so a third child is the flying cover. The exchange returns
            // the former state, which records the size once for each flight, when it begins.
            if (!std::exchange(flying, layers.size() > 2) && flying) takeOffs.append(layers.last()->size());
            toldItFlies |= landing->property("flying").toBool();
        },
        Qt::DirectConnection);

    item("detail")->setVisible(true);
    EXPECT_TRUE(shows(75, 175, Qt::red) && comesToRest());
    EXPECT_TRUE(toldItFlies) << "its place can stand empty while the cover is on its way";
    EXPECT_FALSE(landing->property("flying").toBool());
    item("list")->setVisible(false);
    item("list")->setVisible(true);
    EXPECT_TRUE(shows(5, 5, Qt::red) && comesToRest());
    EXPECT_EQ(pixel(45, 45), Qt::white);
    // The cover takes off with the size it leaves: 40 on the way there and 80 on the way back.
    EXPECT_EQ(takeOffs, (QList<QSizeF>{{40, 40}, {80, 80}}));
    EXPECT_EQ(window->contentItem()->childItems().size(), 2);
}

}  // namespace
}  // namespace qoru
