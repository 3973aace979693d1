/*
 * Tests the cache of HTTP responses, both through whole requests and directly on ResponseStore.
 * The fixture's page answers with a rising number, so a repeated number means a cached answer and
 * a new one means that the site was asked. Closing and reopening the store in between shows what
 * is really on disk. Further tests cover expiry, failures that must not be kept, and recovery from
 * damaged data.
 */
#include <QFileInfo>
#include <QTemporaryDir>

#include "api/http/cache_store.h"
#include "api/http/response_store.h"
#include "http_fixture.h"
#include "platform/directories.h"
#include "support/raw_server.h"
#include "utils/files.h"

namespace qoru {
namespace {

class ResponseCaching : public HttpFixture {
protected:
    ResponseCaching() {
        site.route("/page", [this](const SiteRequest&) { return SiteReply::html(QString::number(++served_)); });
    }

    /// Which of the site's answers the request gets.
    int answer(qint64 cacheTime, const char* method = "GET") {
        return request({{"url", "/page"}, {"cacheTime", cacheTime}, {"method", method}}).text().toInt();
    }

    // Drops what is held in memory by closing the store, so that later answers can come only from
    // the file.
    static void restart() {
        closeCacheStore();
        await(initcacheStore());
    }

    const QString file = temporaryDirectory() + "/httpCache/qoru_HttpCache.sqlite";

private:
    int served_ = 0;
};

// GET and POST have separate entries, so the plain POST that gets 3 leaves the GET's 1 in place.
// The plain GET that gets 4 drops that entry, and 5 after the restart shows that it has gone from
// the file too and that 4 was not kept.
TEST_F(ResponseCaching, AnswersUntilAPlainRequestOrAClearing) {
    EXPECT_EQ(answer(600), 1);
    EXPECT_EQ(answer(600), 1);
    EXPECT_EQ(answer(600, "POST"), 2);
    EXPECT_EQ(answer(-1, "POST"), 3);
    EXPECT_EQ(answer(600), 1);
    EXPECT_EQ(answer(-1), 4);
    restart();
    EXPECT_EQ(answer(600), 5);
    await(clearCacheStore());
    restart();
    EXPECT_EQ(answer(600), 6);
}

TEST_F(ResponseCaching, NeverServesAnExpiredEntry) {
    EXPECT_EQ(answer(0), 1);
    EXPECT_EQ(answer(0), 2);
    restart();
    EXPECT_EQ(answer(0), 3);
    // The largest cache time must not overflow when it is added to the present time. If it did,
    // the entry would count as expired and the next request would get 5.
    EXPECT_EQ(answer(std::numeric_limits<qint64>::max()), 4);  // The entry of a cache time of 0 expired at once.
    EXPECT_EQ(answer(600), 4);
    restart();
    EXPECT_EQ(answer(600), 4);
    EXPECT_FALSE(QFileInfo(file).permissions() & (QFile::ReadGroup | QFile::ReadOther));
}

TEST(ResponseStore, DropsAnEntryThatExpiredWhenItIsLookedUp) {
    const QTemporaryDir folder;
    ResponseStore store(folder.path());
    const HttpResponse page{.data = "1", .statusCode = 200};
    constexpr qint64 kStored = 1'000'000;
    constexpr qint64 kCacheTime = 2'000;

    // The entry expires at 1,002,000. The look at 1,001,000 moves that to 1,003,000, so the one at
    // 1,002,999 still finds it and moves it to 1,004,999. At 1,008,000 it has expired.
    store.put("k", page, kStored + kCacheTime);
    ASSERT_TRUE(store.renew("k", kStored + 1'000, kStored + 1'000 + kCacheTime));
    EXPECT_TRUE(store.renew("k", kStored + 2'999, kStored + 2'999 + kCacheTime)) << "renewed by the first look";
    EXPECT_EQ(store.renew("k", kStored + 8'000, kStored + 8'000 + kCacheTime), std::nullopt);
    // Asks with a time at which the entry would still be valid, so only its removal can explain an
    // empty result.
    EXPECT_EQ(store.renew("k", kStored, kStored + kCacheTime), std::nullopt) << "dropped, not only hidden";
}

TEST_F(ResponseCaching, KeepsStatusHeadersBytesAndWhereThePageCameFrom) {
    // The length is given because the data begins with a zero byte, at which a C string would end.
    const QByteArray bytes("\0\xff", 2);
    site.route("/old", SiteReply::redirect("/new"));
    site.route("/new", SiteReply{.status = 400, .headers = {{"X-A", "1"}, {"x-a", "2"}}, .body = bytes});
    const Json spec = {{"url", "/old"}, {"cacheTime", 600}};
    request(spec);
    const HttpResponse response = request(spec);

    // Both requests belong to the first call, one for each hop; the second call was answered from
    // the cache.
    EXPECT_EQ(site.requests().size(), 2);
    EXPECT_EQ(response.statusCode, 400);
    EXPECT_EQ(response.data, bytes);
    EXPECT_EQ(response.headers.values(u"x-a"), (QStringList{"1", "2"}));
    EXPECT_EQ(response.requestOptions.path, site.url("/old"));
    EXPECT_EQ(response.requestOptions.extra.location, site.url("/new"));
}

TEST_F(ResponseCaching, KeepsNoFailureAndNothingPartial) {
    site.route("/down", SiteReply{.status = 503});
    const RawServer cutOff(RawServer::closesAfter("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nhalf"));
    for (const QString& url : {site.url("/down"), cutOff.url()}) {
        // Had the first failure been kept, the second round would be answered from the cache and
        // would not throw.
        for (int round = 0; round < 2; ++round) EXPECT_THROW(request({{"url", url}, {"cacheTime", 600}}), HttpError);
    }
}

TEST_F(ResponseCaching, RebuildsADamagedStore) {
    EXPECT_EQ(answer(600), 1);
    closeCacheStore();
    // The store must be closed while its file is overwritten with bytes that are no database.
    writeFile(file, QByteArray(8192, 'x'));
    restart();
    EXPECT_EQ(answer(600), 2);
    EXPECT_EQ(answer(600), 2);

    // Damages only the saved rows, through a connection of its own while the store stays open. The
    // unreadable entry is fetched anew, and the repeated 3 shows that it was replaced.
    SqliteConnection(file).run("UPDATE responses SET head = '{'");
    EXPECT_EQ(answer(600), 3);
    EXPECT_EQ(answer(600), 3);
}

}  // namespace
}  // namespace qoru
