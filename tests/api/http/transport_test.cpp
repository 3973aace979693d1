/*
 * Tests the HTTP transport over real local connections. TestSite gives proper answers, RawServer
 * gives broken, stalled or endless ones, and a test proxy and a TLS site cover settings and
 * certificates. Requests go through the client that rules use or through CompanionHttpClient, and
 * the redirect tests run once with each. Failures are compared by the message a user would read,
 * which failureOf takes from the exception. The tests also check that abandoned connections are
 * closed.
 */
#include <QTemporaryFile>

#include "api/http/companion_http_client.h"
#include "api/http/http_client.h"
#include "companion/redirects.h"
#include "companion_bridge/companion_lib.h"
#include "database/app_data_unique_mange.h"
#include "http_fixture.h"
#include "support/library_fixture.h"
#include "support/raw_server.h"
#include "support/test_proxy.h"
#include "support/tls_site.h"
#include "utils/async.h"
#include "utils/utils.h"

namespace qoru {
namespace {

using namespace std::chrono_literals;
using Transport = HttpFixture;
using testing::HasSubstr;
using testing::StartsWith;

// Promises eight bytes and delivers four.
constexpr char kHalfAnAnswer[] = "HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\nhalf";

QCoro::Task<HttpResponse> get(const QString& url, const HeaderFields& headers = {}) {
    return qoru::get(url, headers, {});
}

/// What the user is told about the task's failure.
template <typename T>
std::string failureOf(QCoro::Task<T> task) {
    try {
        await(std::move(task));
    } catch (const std::exception& error) {
        return Utils::getExceptionMessage(error).toStdString();
    }
    // Returned as text, so that an unexpected success fails the caller's comparison with a
    // readable message.
    return "no failure";
}

TEST_F(Transport, AcceptsStatusesUpTo400) {
    site.route("/400", SiteReply{.status = 400, .headers = {{"X-A", "1"}, {"x-a", "2"}}});
    site.route("/401", SiteReply{.status = 401, .body = "who?"});
    const HeaderFields headers = request("/400").headers;
    EXPECT_EQ(headers.values(u"X-A"), (QStringList{"1", "2"}));
    // In the JSON form names are in lower case and the values of a repeated header are joined
    // without a separator, 1 and 2 giving 12.
    EXPECT_EQ(headers.toJson(), Json({{"x-a", "12"}, {"content-length", "0"}}));
    try {
        request("/401");
        FAIL();
    } catch (const BadResponseError& error) {
        // The exception carries the whole response, so the body of a refused status can still be
        // read.
        EXPECT_EQ(error.response().data, "who?");
        EXPECT_TRUE(Utils::getExceptionMessage(error).startsWith("响应错误!"));
    }
    EXPECT_EQ(received().connection, 1);
}

TEST_F(Transport, DecodesCompressedAndChunkedBodies) {
    // Codings are listed in the order in which they were applied, so they have to be undone from
    // the last to the first.
    const struct {
        const char *encoding, *hex;
    } cases[] = {
        {"gzip", "1f8b0800000000000003cbcf060047dddc7902000000"},
        {"br", "8b00806f6b03"},
        {"deflate", "789ccbcf0600014b00db"},
        {"deflate", "cbcf0600"},
        {"identity, gzip", "1f8b0800000000000003cbcf060047dddc7902000000"},
        {"deflate, gzip", "1f8b0800000000000203ab9873fa3c1b03a337c36d00364507340a000000"},
        // A coding that no one knows is taken as none, as browsers take it.
        {"utf-8", "6f6b"},
        {"utf-8, gzip", "1f8b0800000000000003cbcf060047dddc7902000000"},
    };
    for (const auto& c : cases) {
        site.route("/", SiteReply{.headers = {{"Content-Encoding", c.encoding}}, .body = QByteArray::fromHex(c.hex)});
        EXPECT_EQ(request("/").data, "ok") << c.encoding;
    }
    // An empty body is no broken gzip stream, even when the header names the coding.
    site.route("/head", SiteReply{.headers = {{"Content-Encoding", "gzip"}}});
    EXPECT_EQ(request("/head").data, "");

    // The early answer with status 103 comes before the real one, and the trailer after the last
    // chunk. Neither may add to the final headers, and the two chunks must join to one body.
    const RawServer chunked(RawServer::closesAfter(
        "HTTP/1.1 103 Early Hints\r\nLink: </a>\r\n\r\n"
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\no\r\n1\r\nk\r\n0\r\nTrailer: t\r\n\r\n"));
    const HttpResponse response = request(chunked.url());
    EXPECT_EQ(response.data, "ok");
    EXPECT_EQ(response.headers, (HeaderFields{{"transfer-encoding", "chunked"}}));
}

TEST_F(Transport, BringsALargeBodyWholeTimeAfterTime) {
    // Large enough to be joined off the UI thread, in pieces as they come.
    QString body;
    // The length is counted in UTF-16 units, so the body is larger still in the UTF-8 that is
    // sent.
    for (int line = 0; body.size() < (6 << 20); ++line) body += u"第%1行\n"_s.arg(line);
    site.route("/large", SiteReply::bytes(body.toUtf8(), "text/plain; charset=utf-8"));
    // Compared inside ASSERT_TRUE, so that a mismatch does not print megabytes of text.
    for (int time = 0; time < 8; ++time) ASSERT_TRUE(request("/large").data == body) << time;
}

TEST_F(Transport, KeepsAPostThroughRedirectsAndNotesTheFirst) {
    // The relative address 2 is resolved against /a/1 and gives /a/2. Both 307 and 301 keep the
    // method and the body on the way to /3.
    site.route("/a/1", SiteReply::redirect("2", 307));
    site.route("/a/2", SiteReply::redirect("/3", 301));
    const HttpResponse response = request({{"url", "/a/1"}, {"method", "POST"}, {"body", "k=1"}});
    EXPECT_EQ(received().method + ' ' + received().target + ' ' + received().body, "POST /3 k=1");
    // The noted location is the target of the first redirect, not the final address /3.
    EXPECT_EQ(response.requestOptions.extra.location, site.url("/a/2"));
    EXPECT_EQ(response.requestOptions.extra.originalUrl, response.requestOptions.uri());

    // With redirects forbidden the 307 itself is the result, and its location is left unresolved.
    const HttpResponse unfollowed = request({{"url", "/a/1"}, {"forbidRedirect", true}});
    EXPECT_EQ(unfollowed.statusCode, 307);
    EXPECT_EQ(unfollowed.headers.value(u"location"), "2");
}

/// Redirects are followed by the program for rules, and by the library for the client with the flag.
class Redirects : public HttpFixture, public testing::WithParamInterface<bool> {
protected:
    // The parameters are taken by value because a coroutine keeps a reference parameter as a
    // reference, which may dangle once the caller's temporary is gone.
    static QCoro::Task<QByteArray> body(QString url, HeaderFields headers = {}) {
        if (GetParam()) {
            const PlainResponse response = co_await CompanionHttpClient::create(true).get(url, headers);
            co_return response.body;
        }
        const HttpResponse response = co_await get(url, headers);
        co_return response.data;
    }

    static QCoro::Task<> post(QString url) {
        const HeaderFields headers{{"Content-Type", "application/x-www-form-urlencoded"}};
        if (GetParam()) {
            const PlainRequest request{.url = url, .headers = headers, .method = "POST", .body = "k=1"};
            co_await CompanionHttpClient::create(true).send(request);
        } else {
            const FetchOptions options;
            co_await qoru::post(url, "k=1", headers, options);
        }
    }
};

INSTANTIATE_TEST_SUITE_P(WithFlag, Redirects, testing::Bool());

TEST_P(Redirects, AreFollowedFiveTimes) {
    site.route("/hop", [](const SiteRequest& request) {
        // Each answer lowers the counter by one, and a reference that is only a query keeps the
        // path /hop. The body sent with a redirect must not show up in the final result.
        const int left = request.query("left").toInt();
        SiteReply reply = SiteReply::redirect(u"?left=%1"_s.arg(left - 1));
        reply.body = "moved";
        return left > 0 ? reply : SiteReply::html("there");
    });
    EXPECT_EQ(await(body(site.url("/hop?left=5"))), "there");
    EXPECT_THAT(failureOf(body(site.url("/hop?left=6"))), StartsWith("客户端异常!重定向次数过多"));
    // Starting from 5, five redirects and the last page make six requests. Starting from 6, five
    // redirects are followed and the sixth is refused, which again makes six.
    EXPECT_EQ(site.requests().size(), 12);
}

TEST_P(Redirects, KeepAPostButAfterASeeOther) {
    site.route("/see-other", SiteReply::redirect("/landed", 303));
    site.route("/temporary", SiteReply::redirect("/landed", 307));
    for (const char* path : {"/see-other", "/temporary"}) await(post(site.url(path)));

    const QList<SiteRequest> landed = site.requestsTo("/landed");
    ASSERT_EQ(landed.size(), 2);
    // A 303 turns the POST into a GET, so the body has to go together with the headers that
    // describe it. A 307 keeps all of them.
    EXPECT_EQ(landed[0].method + ' ' + landed[0].body, "GET ");
    EXPECT_EQ(landed[0].header("content-type"), std::nullopt);
    EXPECT_EQ(landed[0].header("content-length"), std::nullopt);
    EXPECT_EQ(landed[1].method + ' ' + landed[1].body, "POST k=1");
    EXPECT_EQ(landed[1].header("content-type"), "application/x-www-form-urlencoded");
}

TEST_P(Redirects, GoToTheBytesThatTheSiteNamed) {
    // These locations are sent as raw bytes. The second is not valid UTF-8, so decoding it as text
    // would lose the bytes; they must be escaped one by one.
    for (const auto& [location, target] : {std::pair{"/书 1", "/%E4%B9%A6%201"}, {"/s?k=\xCA\xE9", "/s?k=%CA%E9"}}) {
        site.route("/old", SiteReply{.status = 302, .headers = {{"Location", location}}});
        await(body(site.url("/old")));
        // The case of the hex digits in an escape makes no difference, so it is ignored.
        EXPECT_STRCASEEQ(received().target.constData(), target);
    }
}

TEST_P(Redirects, FailWithoutAWebAddress) {
    // One redirect leads to a scheme that is not of the web, and the other names no location at
    // all.
    for (const SiteReply& reply : {SiteReply::redirect("file:///etc/passwd"), SiteReply{.status = 302}}) {
        site.route("/old", reply);
        EXPECT_THAT(failureOf(body(site.url("/old"))), StartsWith("客户端异常!"));
    }
}

TEST_P(Redirects, CarryCredentialsOnlyWithinADomain) {
    const TestProxy proxy;
    // The proxy lets the invented host names reach the local site, so each hop can have a domain
    // of its own.
    httpSetConfig(0, proxy.socksUrl(), 0);
    const auto at = [&](const QString& host, const QString& path) { return site.url(path).replace("127.0.0.1", host); };
    site.route("/1", SiteReply::redirect(at("m.a.test", "/2")));
    site.route("/2", SiteReply::redirect(at("b.test", "/3")));
    site.route("/3", SiteReply::redirect(at("a.test", "/4")));
    await(body(at("www.a.test", "/1"), {{"Cookie", "c"}, {" authorization", "a"}, {"Referer", "r"}}));

    QByteArrayList carried;
    for (const SiteRequest& hop : site.requests()) {
        carried.append(hop.header("cookie").value_or("") + hop.header("authorization").value_or("") +
                       hop.header("referer").value_or(""));
    }
    EXPECT_THAT(carried, testing::ElementsAre("car", "car", "r", "r"));
}

TEST(SameSite, GoesByRegistrableDomainAndNotByTheEndOfAnAddress) {
    // Since com.cn is a public suffix, the domains compared are a.com.cn and b.com.cn. IP
    // addresses are compared whole, and in the last pair a.test is only user information before
    // the real host b.test.
    EXPECT_TRUE(companion::isSameSite("http://www.a.com.cn/", "https://m.a.com.cn:8443/"));
    EXPECT_FALSE(companion::isSameSite("http://a.com.cn/", "http://b.com.cn/"));
    EXPECT_FALSE(companion::isSameSite("http://127.0.0.1/", "http://10.0.0.1/"));
    EXPECT_FALSE(companion::isSameSite("http://a.test/", "http://a.test@b.test/"));
}

TEST_F(Transport, UsesTheProxyOfTheSettingsAndNoOther) {
    const TestProxy proxy;
    // The spaces around the address must be trimmed before it is used.
    httpSetConfig(0, u' ' + proxy.httpUrl() + u' ', 0);
    EXPECT_EQ(request("/").data, "ok");
    EXPECT_EQ(proxy.targets().size(), 1);

    // A proxy that cannot be used has to make the request fail; falling back to a direct
    // connection would go past the user's setting.
    for (const QString& unusable : {RawServer::deadUrl(), u"no such://proxy"_s}) {
        httpSetConfig(0, unusable, 0);
        EXPECT_THAT(failureOf(get(site.url())), StartsWith("连接出错!"));
    }

    // Points the environment's proxy at a dead address, so the request succeeds only if that
    // variable is ignored.
    qputenv("http_proxy", RawServer::deadUrl().toUtf8());
    httpSetConfig(-1, {}, -1);
    EXPECT_EQ(request("/").data, "ok");
    qunsetenv("http_proxy");
}

TEST_F(LibraryTest, HandsTheStoredProxyToTheNetworkAtStartUp) {
    const TestProxy proxy;
    const TestSite site;
    AppDataUniqueMange::setHttpProxy(proxy.socksUrl());
    // The setting is only stored above; the restart is what has to pass it on to the network.
    restart();
    // The site has no routes, so the refused status is proof that an answer came, and the proxy's
    // count shows which way it took.
    EXPECT_THROW(await(get(site.url())), BadResponseError);
    EXPECT_EQ(proxy.targets().size(), 1);
}

TEST_F(Transport, TrustsOnlyKnownCertificates) {
    TlsSite secure;
    secure.route("/", SiteReply::html("secret"));
    // The site's certificate is not yet among the trusted ones, so the request must fail before
    // anything is read.
    EXPECT_THAT(failureOf(get(secure.url("/"))),
                AllOf(StartsWith("证书错误!服务器的证书不可信或与地址不符 (SSL certificate"), HasSubstr("https://")));

    QTemporaryFile bundle;
    // The file is read by its name, so the certificate must be flushed to disk first, and the
    // object has to live on because its destructor removes the file.
    ASSERT_TRUE(bundle.open() && bundle.write(secure.certificate()) && bundle.flush());
    qputenv("SSL_CERT_FILE", bundle.fileName().toUtf8());
    EXPECT_EQ(request(secure.url("/")).data, "secret");

    const TestProxy proxy;
    httpSetConfig(0, proxy.httpUrl(), 0);
    EXPECT_EQ(request(secure.url("/")).data, "secret");
    // Through the proxy this name leads to the same server, but the certificate does not cover it,
    // so trust in the certificate alone is not enough.
    EXPECT_THAT(failureOf(get(secure.url("/").replace("127.0.0.1", "other.test"))), StartsWith("证书错误!"));
    qunsetenv("SSL_CERT_FILE");
}

TEST_F(Transport, NamesEveryBrokenAnswerInChineseAndFreesItsConnection) {
    EXPECT_THAT(failureOf(get(RawServer::deadUrl())),
                AllOf(StartsWith("连接出错!服务器拒绝连接或无法到达 (Failed to connect"), HasSubstr("http://")));
    // Half of a gzip stream, sent with its own length as if it were whole.
    const QByteArray cutGzip = QByteArray::fromHex("1f8b0800000000000003cbcf0600");
    // The length of 14 is that of the cut stream itself, so the HTTP layer sees a complete answer
    // and only the decoder can notice that the end is missing.
    const QByteArray cutAnswer = "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 14\r\n\r\n" + cutGzip;
    const struct {
        RawServer::Behaviour behaviour;
        const char* message;
    } cases[] = {
        {RawServer::resets(), "Socket异常!接收数据时连接中断"},
        {RawServer::closesAfter(""), "Socket异常!服务器什么也没有返回就断开了"},
        {RawServer::closesAfter("no HTTP at all\r\n\r\n"), "客户端异常!地址或回应的协议不受支持"},
        {RawServer::closesAfter("HTTP/1.1 200 OK\r\nContent-Ty"), "Socket异常!响应头没有收完连接就断开了"},
        {RawServer::closesAfter(kHalfAnAnswer), "响应错误!响应没有收完连接就断开了"},
        {RawServer::closesAfter("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\no\r\n"), "响应错误!"},
        {RawServer::closesAfter(cutAnswer), "响应错误!"},
        {RawServer::stallsAfter("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\n\r\nthis is no gzip stream"),
         "响应错误!"},
        {RawServer::neverEndsAfter("HTTP/1.1 200 OK\r\n\r\n"), "客户端异常!响应内容过大"},
        {RawServer::neverEndsAfter("HTTP/1.1 200 OK\r\nEndless: "), "客户端异常!响应头过长或内存不足"},
    };
    for (const auto& c : cases) {
        const RawServer server(c.behaviour);
        EXPECT_THAT(failureOf(get(server.url())), StartsWith(c.message)) << &c - cases;
        // Some of these servers stall or send without end and do not hang up themselves, so the
        // count falls to zero only if the client closes the connection after the failure.
        EXPECT_TRUE(waitUntil([&] { return server.openConnections() == 0; }));
    }
}

TEST_F(Transport, TimesOutInTheStageThatStalls) {
    // With room for a single byte the server stops draining its socket, so the client's large body
    // gets stuck while it is being sent.
    const auto stopsReading = [](QTcpSocket& socket) { socket.setReadBufferSize(1); };
    const RawServer silent(RawServer::stallsAfter(""));
    const RawServer halting(RawServer::stallsAfter(kHalfAnAnswer));
    const RawServer deaf(stopsReading);
    // Each row stalls one stage later than the one before: the TLS handshake that is never
    // answered, the sending of the body, the wait for an answer, and the rest of an answer already
    // begun.
    const struct {
        RequestOptions request;
        const char* message;
    } cases[] = {
        {{.path = silent.url().replace("http", "https")}, "连接请求超时!"},
        {{.path = deaf.url(), .method = "POST", .data = QString(32 << 20, u'x')}, "发送数据超时!"},
        {{.path = silent.url(), .method = "POST", .data = "k=1"}, "接收数据超时!服务器2秒内没有答复, http"},
        {{.path = halting.url()}, "接收数据超时!服务器答复到一半，2秒没有再传来数据, http"},
    };
    // All requests are started before the first is awaited, so their time-outs run side by side.
    std::vector<QCoro::Task<HttpResponse>> running;
    // A copy, because the rows are const and the time-out still has to be set.
    for (auto c : cases) {
        c.request.timeout = 2s;
        running.push_back(fetch(c.request));
    }
    for (size_t i = 0; i < running.size(); ++i) {
        EXPECT_THAT(failureOf(std::move(running[i])), StartsWith(cases[i].message));
    }
    EXPECT_TRUE(waitUntil([&] { return silent.openConnections() + halting.openConnections() == 0; }));
}

TEST_F(Transport, KeepsToTheTimeOutsOfTheSettings) {
    const RawServer server(RawServer::stallsAfter(kHalfAnAnswer));
    const RawServer silent(RawServer::stallsAfter(""));
    const auto client = CompanionHttpClient::create(true);
    // The last argument limits the receiving and the first the connecting. A request keeps the
    // settings of the moment it started, so the two begun here still end after one second although
    // the limit is changed while they run.
    httpSetConfig(0, {}, 1);
    auto receiving = client.get(server.url());
    auto waiting = client.get(silent.url());
    httpSetConfig(1, {}, 0);
    auto connecting = client.get(silent.url().replace("http", "https"));
    // This server has sent half of its answer and the next one nothing, which is why the two
    // messages differ.
    EXPECT_THAT(failureOf(std::move(receiving)),
                AllOf(StartsWith("接收数据超时!服务器答复太慢，1秒内没有传完"), HasSubstr("timed out")));
    EXPECT_THAT(failureOf(std::move(waiting)), StartsWith("接收数据超时!服务器1秒内没有答复"));
    EXPECT_THAT(failureOf(std::move(connecting)), StartsWith("连接请求超时!"));
}

TEST_F(Transport, StreamsABodyAndEndsItWhenAbandoned) {
    const RawServer server(RawServer::stallsAfter(kHalfAnAnswer));
    // Held in an optional so that the test can destroy the response while its body is still being
    // read.
    std::optional response = await(CompanionHttpClient::create(true).send({.url = server.url()}));
    std::pair<qint64, std::optional<qint64>> progress;
    auto body = response->readAll([&](qint64 received, auto total) { progress = {received, total}; });
    // The four bytes of the half answer have arrived and eight are announced, so the reading is
    // certainly under way when it is cut off.
    ASSERT_TRUE(waitUntil([&] { return progress.first == 4; }));
    EXPECT_EQ(progress.second, 8);

    // Destroying the response must end the pending read with an error and close the connection;
    // otherwise the task would wait for a server that sends nothing more.
    response.reset();
    EXPECT_THAT(failureOf(std::move(body)), HasSubstr("请求已取消"));
    EXPECT_TRUE(waitUntil([&] { return server.openConnections() == 0; }));
}

TEST_F(Transport, SendsEachMethodAndAnyOtherAsGet) {
    // Methods are recognised in any case. PATCH is not among the known ones and goes out as a GET,
    // and neither that nor HEAD carries the body.
    for (const char* method : {"put", "Delete", "HEAD", "PATCH"}) {
        const PlainRequest plain{.url = site.url("/"), .method = method, .body = "b"};
        await(await(CompanionHttpClient::create(false).send(plain)).readAll());
    }
    QByteArrayList seen;
    for (const SiteRequest& request : site.requests()) seen.append(request.method + request.body);
    EXPECT_THAT(seen, testing::ElementsAre("PUTb", "DELETEb", "HEAD", "GET"));
}

TEST_F(Transport, KeepsTwoHundredRequestsApart) {
    constexpr int kCount = 200;
    const Completer<> allArrived;
    site.routeWaiting("/n", [&](SiteRequest request) -> QCoro::Task<SiteReply> {
        // No request is answered until all 200 have arrived, so they are truly open at once. A
        // client that held some back until others had finished would never get past this point.
        if (site.requests().size() == kCount) allArrived.complete();
        co_await allArrived.future();
        // Each answer repeats its own number 20,000 times, so a piece that strays into another
        // answer is noticed.
        co_return SiteReply::html(request.query("n").repeated(20'000));
    });
    std::vector<QCoro::Task<HttpResponse>> running;
    running.reserve(kCount);
    for (int n = 0; n < kCount; ++n) running.push_back(AnalyzeUrl::urlRuleParser(u"/n?n=%1"_s.arg(n), rule));
    for (int n = 0; n < kCount; ++n) {
        EXPECT_TRUE(await(std::move(running[n])).text() == QString::number(n).repeated(20'000)) << n;
    }
}

// The application's end would hang if it waited for this request, which has no time-out.
TEST_F(Transport, LetsTheProgramEndWithARequestInFlight) {
    // Never deleted, so that the server does not close the connection and the request is still
    // pending when the program ends.
    static const auto* const server = new RawServer(RawServer::stallsAfter(""));
    detach(CompanionHttpClient::create(true).get(server->url()));
    // Only an established connection makes the request one that is really in flight.
    EXPECT_TRUE(waitUntil([] { return server->openConnections() == 1; }));
    letWorkOutliveTheTest();
}

}  // namespace
}  // namespace qoru
