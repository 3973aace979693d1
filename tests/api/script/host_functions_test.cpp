#include "api/http/analyze_url.h"
#include "api/http/analyzer_http_server.h"
#include "api/http/debug_log.h"
#include "api/script/qo_js_engine.h"
#include "database/cache_data_item_manage.h"
#include "support/library_fixture.h"
#include "support/test_site.h"

namespace qoru {
namespace {

class HostFunctions : public LibraryTest {
protected:
    QString valueOf(const QString& code) const {
        SiteRule rule;
        rule.host = site.url();
        return valueFor(rule, code);
    }

    static QString valueFor(const SiteRule& rule, const QString& code) {
        QoJsEngine engine(rule);
        return textForm(await(engine.evaluate(code)));
    }

    TestSite site;
};

TEST_F(HostFunctions, HashSelectAndRefuse) {
    const struct {
        QString code, text;
    } cases[] = {
        {"return tools.md5Encode('中')", "aed1dfbc31703955e64806b799b67645"},
        {"return ['sha1', 'sha224', 'sha256', 'sha348', 'sha512', 'ripemd160']"
         ".map(name => tools[name + 'Encode']('abc').slice(0, 6))",
         "[a9993e, 23097d, ba7816, cb0075, ddaf35, 8eb208]"},
        {"return tools.base64Encode('中') + tools.base64Decode('5paH')", "5Lit文"},
        {"const found = tools.cssSelector('<a>x</a><a>y</a>', 'a@text'); return found.join('+')", "x+y"},
        {"return await tools.xpathSelector('<a href=1></a>', '//a/@href')", "[1]"},
        {"return 'tools.httpServer, await tools.httpServer'", "await tools.httpServer, await tools.httpServer"},
        {"return tools.getCache('k') instanceof Promise", "true"},
        {"return __Q_MSG(['nonsense'])", "sadas"},
        {"try { tools.cssSelector(1, 'a') } catch (e) { return e instanceof Error }", "true"},
        {"try { tools.http.get('/missing') } catch (e) { return e.message.includes('404') }", "true"},
        {"const r = tools.rsaEncrypt('x', '-----BEGIN PUBLIC KEY-----\\r\\n'); return r === undefined", "true"},
    };
    for (const auto& c : cases) EXPECT_EQ(valueOf(c.code), c.text) << c.code;
}

TEST_F(HostFunctions, SendRequestsWithAFittingContentType) {
    site.route("/gbk", SiteReply::bytes("\xD6\xD0", "text/plain; charset=gbk"));
    EXPECT_EQ(valueOf("const r = tools.http.get('/gbk', {'x-n': 1});"
                      "return [r.body, r.bytes, r.statusCode, r.headers['content-type']]"),
              "[中, [214, 208], 200, text/plain; charset=gbk]");
    EXPECT_EQ(site.requests().last().header("x-n"), "1");

    site.route("/twice", SiteReply{200, {{"Set-Cookie", "a=1"}, {"set-cookie", "b=2"}}, "x"});
    EXPECT_EQ(valueOf("const r = tools.http.get('/twice'); return r.headers['set-cookie']"), "a=1b=2");
    site.route("/types", SiteReply{200, {{"Content-Type", "text/html"}, {"Content-Type", "text/plain"}}, "x"});
    EXPECT_EQ(valueOf("try { tools.http.get('/types') } catch (e) { return e.message.includes('content-type') }"),
              "true");
    // A proxy that adds the same field again says nothing new.
    const QByteArray type = "text/html; charset=gbk";
    site.route("/repeated", SiteReply{200, {{"Content-Type", type}, {"content-type", type}}, "\xD6\xD0"});
    EXPECT_EQ(valueOf("const r = tools.http.get('/repeated'); return r.body"), "中");

    const struct {
        QString arguments;
        QByteArray type, body;
    } posts[] = {
        {"'a=1'", "application/x-www-form-urlencoded", "a=1"},
        {"'[1]', null", "application/json", "[1]"},
        {"{a: '='}", "application/json", R"({"a":"="})"},
        {"'a=1', {'content-type': 'text/plain'}", "text/plain", "a=1"},
        {"'a=1', {'Content-Type': 'text/plain'}", "text/plain", "a=1"},
        {"'[1]', {'CONTENT-TYPE': 'text/json'}", "text/json", "[1]"},
    };
    for (const auto& post : posts) {
        valueOf("tools.http.post('/gbk', " + post.arguments + ")");
        const SiteRequest& sent = site.requests().last();
        EXPECT_EQ(sent.header("content-type"), post.type) << post.arguments;
        EXPECT_EQ(std::ranges::count_if(sent.headers,
                                        [](const auto& field) { return field.first.toLower() == "content-type"; }),
                  1)
            << post.arguments;
        EXPECT_EQ(sent.body, post.body);
    }
}

TEST_F(HostFunctions, KeepValuesBeyondTheEngine) {
    valueOf("tools.setCache('k', {n: [1, '二']}); tools.setCache('k', null)");
    restart();
    EXPECT_EQ(valueOf("return [await tools.getCache('k'), await tools.getCache('never')]"), "[{n: [1, 二]}, null]");
    EXPECT_EQ(CacheDataItemManage::getSync(fastHash(u"CacheDataItemk--0")).value().content, R"({"n":[1,"二"]})");
}

TEST_F(HostFunctions, KeepOnlySoMuchForEachRuleAndForAllRules) {
    ScriptValueLimits& limits = CacheDataItemManage::scriptValueLimits();
    const ScriptValueLimits before = std::exchange(limits, {.rule = 1 << 20, .all = 2 << 20});
    const auto rule = [](const QString& name) {
        SiteRule made{.siteId = name};
        made.siteName = name;
        return made;
    };
    // Values of 64 kB: fifteen fit into 1 MB with their keys.
    const auto fill = [&](const QString& name) {
        return valueFor(rule(name),
                        u"let i = 0; try { for (;; i++) await tools.setCache('%1' + i, 'x'.repeat(1 << 16)) }"
                        " catch (e) { return [i, e.message] }"_s.arg(name));
    };
    EXPECT_EQ(fill("甲"), "[15, 规则「甲」的 tools.setCache: 此规则用 setCache 保存的内容将超过 1 MB，未能保存]");
    EXPECT_EQ(valueFor(rule("甲"), "await tools.setCache('甲0', 'small'); return tools.getCache('甲0')"), "small");
    EXPECT_EQ(fill("乙"), "[15, 规则「乙」的 tools.setCache: 此规则用 setCache 保存的内容将超过 1 MB，未能保存]");
    // Two more fit into 2 MB, which the rule can write again after a start, but no third.
    const QString full = "[2, 规则「丙」的 tools.setCache: 所有规则用 setCache 保存的内容将超过 2 MB，未能保存]";
    EXPECT_EQ(fill("丙"), full);
    restart();
    EXPECT_EQ(fill("丙"), full);
    await(CacheDataItemManage::clear());
    EXPECT_EQ(fill("丁"), "[15, 规则「丁」的 tools.setCache: 此规则用 setCache 保存的内容将超过 1 MB，未能保存]");
    EXPECT_EQ(valueFor(rule("甲"), "return tools.getCache('甲1')"), "null");
    limits = before;
}

TEST_F(HostFunctions, PrintToTheDebugLog) {
    debugLog().clear();
    debugLog().open = true;
    valueOf("console.log('a', 1, true); console.warn([1]); console.error(new Error('e')); __Q_MSG_CONSOLE(['x', 1])");
    debugLog().open = false;
    ASSERT_EQ(debugLog().logs.size(), 1);
    EXPECT_EQ(debugLog().logs[0].text, "a 1 true");
    EXPECT_EQ(debugLog().warns.value(0).text, "[1]");
    EXPECT_EQ(debugLog().errors.value(0).text, "Error: e");
}

TEST_F(HostFunctions, ServeATextLocally) {
    EXPECT_EQ(valueOf("const url = tools.httpServer('#EXTM3U 中', ' '); const r = tools.http.get(url + '?x=1');"
                      "return [url.split('.').pop(), r.body, tools.httpServer('', 'txt')]"),
              "[m3u8, #EXTM3U 中, null]");
    // Its bytes are UTF-8 whatever the text says of itself.
    EXPECT_EQ(valueOf("const url = tools.httpServer('<meta charset=\"gbk\"><p>中文</p>', 'html');"
                      "const r = tools.http.get(url); return [r.headers['content-type'], r.body]"),
              R"([text/html; charset=utf-8, <meta charset="gbk"><p>中文</p>])");
}

using LocalRuleServer = LibraryTest;

TEST_F(LocalRuleServer, DropsTextsThatNobodyAsksFor) {
    constexpr qint64 kMinute = 60'000;
    qint64 now = kMinute;
    AnalyzerHttpServer server([&] { return now; });
    const auto answer = [](const QString& url, const char* method = "GET") {
        return await(AnalyzeUrl::urlRuleParser({{"url", url}, {"method", method}}, SiteRule()));
    };
    const auto fetch = [&](const QString& url, const char* method = "GET") { return answer(url, method).data; };
    server.start();
    const QString used = *server.add("used", " m3u8\n", "a");
    const QString idle = *server.add("idle", "txt", "a");
    EXPECT_TRUE(used.endsWith(".m3u8"));
    EXPECT_EQ(fetch(used, "POST"), "");
    EXPECT_EQ(answer(used).headers.toJson(),
              Json({{"content-type", "application/vnd.apple.mpegurl; charset=utf-8"}, {"content-length", "4"}}));
    EXPECT_EQ(answer(used, "POST").headers.toJson(), Json({{"content-length", "0"}}));
    EXPECT_EQ(answer(idle).headers.value(u"content-type"), "text/plain; charset=utf-8");

    now += 31 * kMinute;
    EXPECT_EQ(fetch(used), "used");
    server.start();
    EXPECT_EQ(fetch(used), "used");
    EXPECT_THROW(fetch(idle), BadResponseError);
}

TEST_F(LocalRuleServer, KeepsOnlySoMuchForEachRuleAndForAllRules) {
    constexpr qint64 kMinute = 60'000;
    qint64 now = kMinute;
    AnalyzerHttpServer server([&] { return now; });
    server.start();
    const QString share(AnalyzerHttpServer::kRuleBytes - 10, u'x');
    const auto refusal = [&](const QString& text, const QString& owner) {
        return thrownText([&] { server.add(text, "m3u8", owner); });
    };
    ASSERT_TRUE(server.add(share, "m3u8", "a"));
    EXPECT_EQ(refusal(u"#EXTM3U 中文"_s, "a"),
              "本地服务中此规则的内容将超过 16 MB，未能加入（闲置 30 分钟的内容会被移除）");
    EXPECT_TRUE(server.add("#EXTM3U", "m3u8", "a"));
    for (const char* owner : {"b", "c", "d"}) EXPECT_TRUE(server.add(share, "m3u8", owner)) << owner;
    EXPECT_EQ(refusal(QString(40, u'x'), "e"),
              "本地服务中所有规则的内容将超过 64 MB，未能加入（闲置 30 分钟的内容会被移除）");

    now += 31 * kMinute;
    server.start();
    EXPECT_TRUE(server.add(share, "m3u8", "e"));
}

}  // namespace
}  // namespace qoru
