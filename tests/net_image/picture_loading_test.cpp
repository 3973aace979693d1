/*
 * Loads pictures from a test site through the provider, the file cache and the decryption hook,
 * and counts the site's requests to tell a cached answer from a new download. `serve` sets up a
 * route and gives the matching request, and a `Viewer` then wants that picture from its
 * construction to its destruction. The fixture starts the network before each test and clears the
 * caches after it, since these are shared by the tests. Where the files themselves matter, the
 * tests look into the cache folders under the temporary directory.
 */
#include <QDateTime>
#include <QDir>

#include <algorithm>
#include <list>

#include "api/http/http_client.h"
#include "net_image/network_picture_provider.h"
#include "platform/directories.h"
#include "support/network.h"
#include "support/sample_pictures.h"
#include "support/test_site.h"
#include "support/testing.h"
#include "utils/http_error.h"

namespace qoru {
namespace {

QFileInfoList filesIn(const QString& folder) {
    return QDir(temporaryDirectory() + u'/' + folder).entryInfoList(QDir::Files);
}

// Sets the given time of the file back by some days. A failing ASSERT leaves only this helper, not
// the test that calls it.
void age(const QFileInfo& info, QFile::FileTime time, int days) {
    QFile file(info.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly) && file.setFileTime(QDateTime::currentDateTime().addDays(-days), time));
}

// Reversing twice gives the original, so a test serves a reversed file and this hook restores it.
// The address is noted before the failure, so that failed calls are counted too.
class Reverser : public PictureDecryptor {
public:
    QCoro::Task<QByteArray> decrypt(QString url, QByteArray bytes) override {
        urls.append(url);
        if (broken) throw Error(u"no key"_s);
        std::reverse(bytes.begin(), bytes.end());
        co_return bytes;
    }

    QStringList urls;
    bool broken = false;
};

/// A site's hook that names a user agent and leaves the bytes alone.
class Agent : public PictureDecryptor {
public:
    // Without a name the hook leaves the choice to the default.
    explicit Agent(std::optional<QString> name) : name_(std::move(name)) {}

    QCoro::Task<QByteArray> decrypt(QString, QByteArray bytes) override { co_return bytes; }
    QCoro::Task<std::optional<QString>> userAgent() override { co_return name_; }

private:
    std::optional<QString> name_;
};

/// Wants a picture for as long as it lives.
class Viewer : public QObject {
public:
    explicit Viewer(const PictureRequest& request, QSize box = {10, 10})
        : provider(NetworkPictureProvider::of(request.photo.url)) {
        // The viewer's own address identifies its wish, and the destructor takes the wish back
        // with the same address.
        provider->want(this, request, {box});
    }
    ~Viewer() override { provider->release(this); }

    const QImage& image() const { return provider->picture().image; }

    /// The picture's colour; an invalid one when loading fails.
    QColor colour() const {
        // Returns as soon as there is a picture or an error. A picture that is already there is
        // answered at once, even if a newer one is on its way.
        EXPECT_TRUE(waitUntil([&] { return !image().isNull() || provider->error(); }));
        return image().isNull() ? QColor() : image().pixelColor(0, 0);
    }

    std::shared_ptr<NetworkPictureProvider> provider;
};

class PictureLoading : public testing::Test {
protected:
    void SetUp() override { startNetwork(); }
    void TearDown() override { await(clearPictureCaches()); }

    PictureRequest serve(const QString& path, const QByteArray& file) {
        site.route(path, SiteReply::bytes(file, "image/png"));
        // The files of this cache are found in "qoruImageCached", those of a request without a
        // cache manager in "pictureCache".
        return {{site.url(path)}, &QoruCacheManager::covers()};
    }

    TestSite site;
};

TEST_F(PictureLoading, ViewersShareOneDownloadAndOnePictureAsLargeAsTheLargestNeeds) {
    PictureRequest request = serve("/a", samplePicture({400, 400}));
    site.route("/moved", SiteReply::redirect("/a"));
    // The number 7 has to arrive at the site as the text "7".
    request.photo = PhotoItem::parse(site.url("/moved") + R"(,{"X-Key":7})");
    {
        const Viewer small(request, {20, 20});
        // This request has neither the header fields nor the cache manager. It still shares the
        // download, because the provider is found by the address alone.
        const Viewer medium(PictureRequest{{request.photo.url}}, {50, 50});
        EXPECT_EQ(small.colour(), Qt::red);
        // The smaller viewer gets the 50x50 picture as well, since one image serves both.
        EXPECT_EQ(small.image().size(), QSize(50, 50));
    }
    // Both viewers are gone by now, so the image comes from the cache of decoded pictures.
    const Viewer again(request);
    EXPECT_FALSE(again.image().isNull()) << "the decoded picture is there at once";
    // 200 is more than the 50 decoded so far, so the file is decoded again. The single request
    // counted below shows that it was not downloaded again.
    const Viewer large(request, {200, 200});
    EXPECT_TRUE(waitUntil([&] { return large.image().width() == 200; }));

    ASSERT_EQ(site.requestsTo("/moved").size(), 1);
    EXPECT_EQ(site.requestsTo("/moved")[0].header("X-Key"), "7");
    EXPECT_EQ(filesIn("qoruImageCached").size(), 1);
    await(clearPictureCaches());
    EXPECT_EQ(filesIn("qoruImageCached").size(), 0);
}

TEST_F(PictureLoading, MeasuringLeavesTheFileForTheView) {
    const PictureRequest request = serve("/a", samplePicture({30, 70}));
    EXPECT_EQ(await(measurePicture(request)), QSize(30, 70));
    EXPECT_EQ(Viewer(request).colour(), Qt::red);
    EXPECT_EQ(await(measurePicture(request)), QSize(30, 70));
    // Measuring, viewing and measuring again took one download together.
    EXPECT_EQ(site.requests().size(), 1);

    EXPECT_EQ(await(measurePicture({{"data:image/png;base64," + samplePicture({3, 2}).toBase64()}})), QSize(3, 2));
    EXPECT_THROW(await(measurePicture({{site.url("/missing")}})), HttpError);
    // An address of a local file is refused with the same type of error as a missing page.
    EXPECT_THROW(await(measurePicture({{"file:///etc/hostname"}})), HttpError);
}

TEST_F(PictureLoading, TheHookRunsOnEveryLoadOfTheFile) {
    QByteArray scrambled = samplePicture({10, 10});
    std::reverse(scrambled.begin(), scrambled.end());
    auto hook = std::make_unique<Reverser>();
    PictureRequest request = serve("/a", scrambled);
    // The request does not own the hook, which the end of this test relies on.
    request.decrypt = hook.get();

    hook->broken = true;
    EXPECT_FALSE(Viewer(request).colour().isValid());
    hook->broken = false;
    EXPECT_EQ(await(measurePicture(request)), QSize(10, 10));
    // Two loads, one failed and one good, but one download: the cached file holds the bytes as the
    // site sent them, and the hook is applied after reading.
    EXPECT_EQ(hook->urls, QStringList(2, request.photo.url));
    EXPECT_EQ(site.requests().size(), 1);

    hook.reset();
    // With its hook gone the request must fail, not go on with the bytes still scrambled.
    EXPECT_THROW(await(measurePicture(request)), StateError);
}

// The picture's own header field wins over the hook's name, and the hook's over the default. The
// field's name is matched without regard to case or surrounding spaces.
TEST_F(PictureLoading, SendsThePicturesUserAgentElseTheSitesElseTheDefault) {
    const struct {
        QString headers;
        std::optional<QString> siteAgent;
        QString sent;
    } cases[] = {
        {"", std::nullopt, kDefaultUserAgent},
        {"", "Site/1", "Site/1"},
        {R"(,{"Referer": "r"})", "Site/1", "Site/1"},
        {R"(,{" user-AGENT": "Picture/1"})", "Site/1", "Picture/1"},
    };
    int path = 0;
    for (const auto& c : cases) {
        // A new path for each case, so that no cache answers in place of the site.
        const QString at = u"/%1"_s.arg(++path);
        PictureRequest request = serve(at, samplePicture({4, 4}));
        request.photo = PhotoItem::parse(request.photo.url + c.headers);
        Agent hook(c.siteAgent);
        request.decrypt = &hook;
        await(measurePicture(request));
        EXPECT_EQ(site.requestsTo(at).value(0).header("user-agent"), c.sent.toUtf8()) << c.headers;
    }
    const PictureRequest bare = serve("/bare", samplePicture({4, 4}));
    await(measurePicture(bare));
    EXPECT_EQ(site.requestsTo("/bare").value(0).header("user-agent"), kDefaultUserAgent.toUtf8());
}

TEST_F(PictureLoading, APageInPlaceOfThePictureIsNotKept) {
    // This viewer stays alive during the second load, so neither the page nor the error may stick
    // to the address.
    const Viewer first(serve("/a", "<html>too many requests</html>"));
    EXPECT_FALSE(first.colour().isValid());
    EXPECT_EQ(Viewer(serve("/a", samplePicture({10, 10}))).colour(), Qt::red);
}

TEST_F(PictureLoading, AStaleFileIsShownUntilItsSuccessorArrives) {
    const PictureRequest request = serve("/a", samplePicture({10, 10}));
    await(measurePicture(request));
    // 31 days make the file stale; in the test of `PictureFiles` below, 29 do not.
    age(filesIn("qoruImageCached").first(), QFile::FileModificationTime, 31);
    const Completer<SiteReply> reply;
    // The answer is held back, so the red picture can only come from the stale file.
    site.routeWaiting("/a", [=](const SiteRequest&) { return reply.future(); });

    const Viewer viewer(request);
    EXPECT_EQ(viewer.colour(), Qt::red);
    reply.complete(SiteReply::bytes(samplePicture({10, 10}, Qt::blue), "image/png"));
    EXPECT_TRUE(waitUntil([&] { return viewer.colour() == Qt::blue; }));
}

TEST_F(PictureLoading, TenDownloadsRunAndAbandonedOnesNeverStart) {
    // One completer answers all the requests, so the test decides when the downloads may finish.
    const Completer<SiteReply> reply;
    site.routeWaiting("/*", [=](const SiteRequest&) { return reply.future(); });
    std::list<Viewer> viewers;
    for (int i = 0; i < 30; ++i) viewers.emplace_back(PictureRequest{{site.url(u"/%1"_s.arg(i))}});
    // A viewer whose provider reports progress has its download running or waiting for its turn.
    const auto isQueued = [](const Viewer& viewer) { return viewer.provider->progress().has_value(); };
    ASSERT_TRUE(waitUntil([&] { return site.requests().size() >= 10 && std::ranges::all_of(viewers, isQueued); }));

    // Releases all thirty viewers while ten downloads run and twenty wait.
    viewers.clear();
    const Viewer last(PictureRequest{{site.url("/last")}});
    reply.complete(SiteReply::bytes(samplePicture({10, 10}), "image/png"));
    EXPECT_EQ(last.colour(), Qt::red);
    // Ten running downloads and the last one make eleven files. Waiting for them gives the
    // abandoned ones their chance to start before the requests are counted.
    EXPECT_TRUE(waitUntil([] { return filesIn("pictureCache").size() >= 11; }));
    EXPECT_EQ(site.requests().size(), 11);
}

TEST_F(PictureLoading, TheDecodedCacheForgetsTheOldestPictures) {
    constexpr QSize kPage(2000, 2000);
    serve("/*", samplePicture(kPage, Qt::red, "jpeg"));
    const auto page = [&](int number) { return PictureRequest{{site.url(u"/%1"_s.arg(number))}}; };
    // Each viewer is gone before the next one comes, so only the cache can keep a picture. Four
    // pages fit into it, and the fifth pushes out the first.
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(Viewer(page(i), kPage).colour().isValid());

    // Asks the provider without wanting the picture, so that the look does not start a load.
    EXPECT_TRUE(NetworkPictureProvider::of(page(1).photo.url)->picture().image.isNull());
    EXPECT_FALSE(NetworkPictureProvider::of(page(2).photo.url)->picture().image.isNull());
}

TEST(PictureFiles, DropsTheFileThatWasUsedLongestAgo) {
    const PictureFiles files("few", 2);
    files.write("used", "1");
    age(filesIn("few").first(), QFile::FileModificationTime, 29);
    files.write("unused", "2");
    // Puts the last use of both files back by a day, so that the read below makes "used" the one
    // used most recently.
    for (const QFileInfo& file : filesIn("few")) age(file, QFile::FileAccessTime, 1);
    EXPECT_FALSE(files.read("used").value().stale);

    // The third file exceeds the bound of two. "unused" has to go, although it was written after
    // "used".
    files.write("new", "3");
    EXPECT_FALSE(files.read("unused"));
    EXPECT_EQ(files.read("used").value().bytes, "1");
    EXPECT_EQ(files.read("new").value().bytes, "3");
}

}  // namespace
}  // namespace qoru
