/*
 * Plays small sample streams from a local test site and checks the player's position, frames,
 * errors and the requests the site received. Watched records how a stream ended, and its waiting
 * methods give up as soon as it is over, so a broken stream fails a test quickly. The site is
 * declared before the player in these tests, so it outlives the player that reads from it.
 */
#include "player/media_player.h"

#include <QCoreApplication>
#include <QDir>

#include "support/media/sample_media.h"
#include "support/testing.h"
#include "support/tls_site.h"
#include "utils/files.h"

namespace qoru {
namespace {

using sample::kMediaMilliseconds;
using sample::Media;
using testing::HasSubstr;

// Leaves some room, since video coding shifts colours slightly, but demands full opacity.
bool isRed(const QColor& color) {
    return color.red() > 200 && color.blue() < 60 && color.alpha() == 255;
}

// The end mark makes the list complete, so a player has no reason to fetch it again for more
// segments.
QByteArray playlistOf(const QString& segment) {
    return "#EXTM3U\n#EXT-X-TARGETDURATION:60\n#EXTINF:60,\n" + segment.toUtf8() + "\n#EXT-X-ENDLIST\n";
}

/// A player, and how its stream has ended.
struct Watched : MediaPlayer {
    explicit Watched(Kind kind = Kind::video) : MediaPlayer(kind) {
        // Lets the tests run on a machine without a sound device.
        useNullAudioOutput();
        connect(this, &MediaPlayer::ended, [this] { hasEnded = true; });
        connect(this, &MediaPlayer::failed, [this](const QString& reason) { failure = reason; });
    }

    /// False as soon as the stream is over without that.
    bool reaches(const std::function<bool()>& condition) const {
        // The wait also stops on an end or a failure, so the condition is asked once more to tell
        // which it was.
        return waitUntil([&] { return condition() || hasEnded || !failure.isEmpty(); }) && condition();
    }
    bool passes(qint64 time) const {
        return reaches([&] { return isLoaded() && position() > time; });
    }
    bool showsFrame() const {
        return reaches([&] { return !frame().isNull(); });
    }
    bool fails() const {
        return reaches([&] { return !failure.isEmpty(); });
    }

    bool hasEnded = false;
    QString failure;
};

TEST(MediaSource, ReadsTheVideoString) {
    // A video address may be followed by @@ and an audio address, and then by a JSON object of
    // headers, which may also stand before the @@. An @@ inside the JSON is part of a value:
    // "x@@y" stays whole. A comma in a query does not start the headers, and the number 1 becomes
    // the text "1".
    const struct {
        QString text;
        MediaSource expected;
    } cases[] = {
        {u" HTTPS://a.test/V.mp4?x=1,2\n"_s, {u"https://a.test/V.mp4?x=1,2"_s}},
        {u"http://a.test/v@@http://a.test/a"_s, {u"http://a.test/v"_s, {}, u"http://a.test/a"_s}},
        {uR"(http://a.test/v,{"A":"x@@y"})"_s, {u"http://a.test/v"_s, {{u"A"_s, u"x@@y"_s}}}},
        {uR"(http://a.test/v,{"A":"x@@y"}@@http://a.test/a)"_s,
         {u"http://a.test/v"_s, {{u"A"_s, u"x@@y"_s}}, u"http://a.test/a"_s}},
        {uR"(http://a.test/v@@http://a.test/a,{"A":1})"_s,
         {u"http://a.test/v"_s, {{u"A"_s, u"1"_s}}, u"http://a.test/a"_s}},
        {u"rtmp://a.test/live@@"_s, {u"rtmp://a.test/live"_s}},
    };
    for (const auto& c : cases) EXPECT_TRUE(MediaSource::parse(c.text) == c.expected) << c.text;

    // Refused are local files, also as the audio part, mpv's own edl and av schemes, JSON that
    // does not parse, and a header value with a line break, which would start another header.
    for (const char* text :
         {"", "/etc/passwd", "file:///a.mp4", "edl://http://a.test/v", "av://v4l2:/dev/video0",
          "http://a.test/v@@file:///a.mp3", "http://a.test/v,{oops", R"(http://a.test/v,{"A":"x\r\nB: y"})"}) {
        EXPECT_THROW(MediaSource::parse(QString::fromUtf8(text)), FormatError) << text;
    }
}

TEST(MediaPlayer, PlaysBothTracksWithTheirHeadersAndWithoutTheUsersConfiguration) {
    // If the player read this file, its requests would carry a referer; the check below finds
    // none.
    writeFile(QDir::homePath() + u"/.config/mpv/mpv.conf"_s, "referrer=http://configured.test\n");
    TestSite site;
    // The comma in the value matters, because mpv separates the entries of its header list by
    // commas.
    const HeaderFields headers{{u"Accept-Language"_s, u"zh, en"_s}, {u"User-Agent"_s, u"Reader"_s}};
    Watched player;
    player.open({serveMedia(site, u"/v"_s, Media::halves), headers, serveMedia(site, u"/a"_s, Media::tune)}, 0);

    ASSERT_TRUE(player.passes(300)) << player.failure;
    ASSERT_TRUE(player.showsFrame());
    EXPECT_EQ(player.frame().size(), QSize(160, 90));
    // The picture is 160 wide and red on the left, so 20 falls in the red half and 140 in the
    // other.
    EXPECT_TRUE(isRed(player.frame().pixelColor(20, 45)));
    EXPECT_FALSE(isRed(player.frame().pixelColor(140, 45)));
    EXPECT_NEAR(player.duration(), kMediaMilliseconds, 500);
    EXPECT_FALSE(site.requestsTo(u"/a"_s).isEmpty());
    // Covers the requests for both tracks, so the audio must carry the same headers as the video.
    for (const SiteRequest& request : site.requests()) {
        EXPECT_EQ(request.header("accept-language"), "zh, en");
        EXPECT_EQ(request.header("user-agent"), "Reader");
        EXPECT_EQ(request.header("referer"), std::nullopt);
    }

    player.setPaused(true);
    player.setFrameLimit({64, 64});
    // 160 by 90 is scaled to fit 64 by 64 with its shape kept: 64 / 160 = 0.4 and 90 * 0.4 = 36.
    // The player is paused, so the new size must not depend on playback moving on.
    EXPECT_TRUE(player.reaches([&] { return player.frame().size() == QSize(64, 36); }));
}

TEST(MediaPlayer, TurnsAVideoThatWasFilmedUpright) {
    TestSite site;
    Watched player;
    player.open({serveMedia(site, u"/v"_s, Media::upright)}, 0);
    ASSERT_TRUE(player.reaches([&] { return player.frame().size() == QSize(90, 160); })) << player.failure;
    EXPECT_TRUE(player.reaches([&] { return isRed(player.frame().pixelColor(45, 20)); }));
}

TEST(MediaPlayer, StartsWhereItIsToldAndSeeksToTheEnd) {
    TestSite site;
    const MediaSource tune{serveMedia(site, u"/a"_s, Media::tune)};
    Watched player(MediaPlayer::Kind::audio);
    player.open(tune, 30'000);
    // Keeps the lowest position reported, which would reveal a player that starts at 0 and only
    // then jumps.
    qint64 least = kMediaMilliseconds;
    QObject::connect(&player, &MediaPlayer::timeChanged, [&] { least = std::min(least, player.position()); });
    ASSERT_TRUE(player.passes(30'300)) << player.failure;
    EXPECT_GT(least, 29'500);

    player.seek(kMediaMilliseconds - 300);
    EXPECT_TRUE(player.reaches([&] { return player.hasEnded; })) << player.failure;

    // Nothing in Watched clears this on open(), and a stale value would end the next wait at once.
    player.hasEnded = false;
    // A start beyond the end must not end the stream at once; it plays from an early position
    // instead.
    player.open(tune, 2 * kMediaMilliseconds);
    ASSERT_TRUE(player.passes(100));
    EXPECT_LT(player.position(), 30'000);
}

TEST(MediaPlayer, PlaysAPlaylistWhoseSegmentsPoseAsPictures) {
    TestSite site;
    // Neither the list's type nor the segment's name says video, so the player has to go by the
    // content.
    site.route(u"/list.m3u8"_s,
               SiteReply::bytes(playlistOf(serveMedia(site, u"/0.jpg"_s, Media::segment)), "text/plain"));
    Watched player;
    player.open({site.url(u"/list.m3u8"_s), {{u"Referer"_s, u"http://a.test/"_s}}}, 0);
    ASSERT_TRUE(player.passes(300)) << player.failure;
    EXPECT_TRUE(player.showsFrame());
    // The headers given for the list must go out with its segments too.
    EXPECT_EQ(site.requestsTo(u"/0.jpg"_s).first().header("referer"), "http://a.test/");
}

TEST(MediaPlayer, FailsOnWhatIsDeadUndecodableUntrustedOrLocal) {
    TestSite site;
    // A real sample file, so that the local cases cannot fail merely because nothing is there.
    const QString local = u"file://"_s + mediaPath(Media::segment);
    site.route(u"/page"_s, SiteReply::html(u"<p>没有这个视频</p>"_s));
    site.route(u"/empty"_s, SiteReply());
    site.route(u"/local.m3u8"_s, SiteReply::bytes(playlistOf(local), "application/vnd.apple.mpegurl"));
    site.route(u"/local.m3u"_s, SiteReply::bytes("#EXTM3U\n" + local.toUtf8() + '\n', "audio/x-mpegurl"));
    site.route(u"/moved"_s, SiteReply::redirect(local));
    TlsSite untrusted;
    const struct {
        QString url;
        const char* reason;
    } cases[] = {
        {site.url(u"/missing"_s), "404"},
        {site.url(u"/page"_s), "无法解码"},
        {site.url(u"/empty"_s), "无法"},
        {site.url(u"/local.m3u8"_s), "无法"},
        {site.url(u"/local.m3u"_s), "无法"},
        {site.url(u"/moved"_s), "无法打开"},
        {serveMedia(untrusted, u"/v"_s, Media::halves), "无法打开"},
    };
    for (const auto& c : cases) {
        Watched player;
        player.open({c.url}, 0);
        // A frame ends the wait as well, so a stream that plays against expectation is reported
        // without a timeout.
        EXPECT_TRUE(player.reaches([&] { return !player.failure.isEmpty() || !player.frame().isNull(); })) << c.url;
        EXPECT_THAT(player.failure.toStdString(), HasSubstr(c.reason)) << c.url;
    }
}

TEST(MediaPlayer, TellsAStreamThatBreaksOffFromOneThatEnds) {
    TestSite site;
    // The list promises two segments but the site serves only the first, so the stream stops
    // before its announced end.
    const QByteArray first =
        "#EXTM3U\n#EXT-X-TARGETDURATION:60\n#EXTINF:60,\n/0.ts\n#EXTINF:60,\n/gone.ts\n#EXT-X-ENDLIST\n";
    site.route(u"/list.m3u8"_s, SiteReply::bytes(first, "text/plain"));
    serveMedia(site, u"/0.ts"_s, Media::segment);
    Watched player;
    player.open({site.url(u"/list.m3u8"_s)}, 0);
    // Rushes through the first segment to reach the gap soon.
    player.setSpeed(100);
    EXPECT_TRUE(player.fails());
    EXPECT_THAT(player.failure.toStdString(), HasSubstr("中断"));
}

TEST(MediaPlayer, DropsTheConnectionWhenItIsClosedWhileItLoads) {
    TestSite site;
    // Holds the answer back, so the player is still loading when it is destroyed.
    const Completer<SiteReply> held;
    site.routeWaiting(u"/slow"_s, [held](const SiteRequest&) { return held.future(); });
    // This player is destroyed at the end of the statement, and its address must never be
    // requested.
    Watched().open({site.url(u"/never"_s)}, 0);
    {
        Watched player;
        player.open({site.url(u"/slow"_s)}, 0);
        // Without this wait the player could be gone before it had a connection to drop.
        ASSERT_TRUE(waitUntil([&] { return !site.requests().isEmpty(); }));
    }
    EXPECT_TRUE(waitUntil([&] { return site.openConnections() == 0; }, std::chrono::seconds(10)));
    EXPECT_TRUE(site.requestsTo(u"/never"_s).isEmpty());
    held.complete();
    QCoreApplication::sendPostedEvents();  // Lets the site end its answer.
}

}  // namespace
}  // namespace qoru
