/*
 * Tests how AnalyzeUrl turns links and request specs into HTTP requests. Link resolution, picture
 * addresses and host comparison are checked as plain functions. The RequestSpec tests send a JSON
 * spec together with the fixture's rule to a local site and then look at the last request received
 * there: its target, headers and body. Specs that must be refused are checked by the error text
 * and by the site having received nothing.
 */
#include "api/http/http_client.h"
#include "http_fixture.h"

namespace qoru {
namespace {

using RequestSpec = HttpFixture;
using testing::ElementsAre;
using testing::Pair;

TEST(AnalyzeUrl, ResolvesLinksAgainstTheHost) {
    // Surplus .. steps stop at the root, so ../../../x/./y/.. below /1/2/ gives /x/. Escapes
    // already present are kept and a lone % becomes %25. A full http address is returned
    // unescaped, and without a usable host the link is only trimmed.
    const struct {
        QString link, host, expected;
    } cases[] = {
        {" /b/1 ", " https://a.test/list/2?p=1 ", "https://a.test/b/1"},
        {"3.html#top", "https://a.test/list/2.html", "https://a.test/list/3.html#top"},
        {"b", "https://A.test:443", "https://a.test/b"},
        {"../../../x/./y/..", "http://a.test:81/1/2/", "http://a.test:81/x/"},
        {"?p=2", "http://a.test/s?p=1", "http://a.test/s?p=2"},
        {"/s?k=书 %CA%e9&r=5%", "http://a.test", "http://a.test/s?k=%E4%B9%A6%20%CA%e9&r=5%25"},
        {"/a", "http://书.test", "http://xn--1jq.test/a"},
        {"/a", "http://[::1]:8/", "http://[::1]:8/a"},
        {"//cdn.test/x.jpg", "https://a.test", "https://cdn.test/x.jpg"},
        {"//cdn.test/x.jpg", "", "http://cdn.test/x.jpg"},
        {"http://b.test/书 1", "https://a.test", "http://b.test/书 1"},
        {"ftp-list", "https://a.test", "ftp-list"},
        {" null ", "https://a.test", ""},
        {" ", "https://a.test", ""},
        {"/b", "", "/b"},
        {" /书 ", "http://a.test:port", "/书"},
        {R"({"url":"/b"})", "http://a.test", R"({"url":"/b"})"},
    };
    for (const auto& c : cases) EXPECT_EQ(AnalyzeUrl::urlFix(c.link, c.host), c.expected) << c.link;
}

TEST(AnalyzeUrl, ResolvesOnlyTheAddressOfAPicture) {
    // A picture address may be followed by a comma and a JSON object of headers, which must come
    // through untouched. In the third row {x} is not valid JSON, so the whole text counts as
    // address and is escaped.
    const struct {
        QString picture, expected;
    } cases[] = {
        {R"( /cover/a.png,{"Referer": "https://a.test/书"})",
         R"(https://a.test/cover/a.png,{"Referer": "https://a.test/书"})"},
        {R"(//cdn.test/a.png,{})", R"(https://cdn.test/a.png,{})"},
        {"a b.png, {x}", "https://a.test/list/a%20b.png,%20%7Bx%7D"},
        {"/a.png", "https://a.test/a.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(AnalyzeUrl::pictureUrlFix(c.picture, "https://a.test/list/"), c.expected);
}

TEST(AnalyzeUrl, EncodesDigitsAndKnowsEmptyAddresses) {
    // The input is a row of hex digits cut into pairs, with a zero put before a single digit.
    EXPECT_EQ(AnalyzeUrl::urlEncode("A"), "%0A");
    EXPECT_EQ(AnalyzeUrl::urlEncode("E4B9A6"), "%E4%B9%A6");
    for (const char* url : {"", "null", "''", "\"\"", "about:blank"}) EXPECT_TRUE(AnalyzeUrl::urlIsEmpty(url)) << url;
    EXPECT_FALSE(AnalyzeUrl::urlIsEmpty(" "));
}

TEST_F(RequestSpec, SendsNothingWhenItNamesNoAddress) {
    for (const char* spec : {R"(" null ")", "null", R"({"url": ""})", R"({"method": "PUT"})"}) {
        const HttpResponse response = request(Json::parse(spec));
        // This status and the one-byte body are made up locally, as the site receives no request.
        // The null in quotes shows that the address is trimmed before it is judged.
        EXPECT_EQ(response.statusCode, 322) << spec;
        EXPECT_EQ(response.data, QByteArray(1, '\0'));
    }
    EXPECT_THAT(site.requests(), testing::IsEmpty());
}

TEST_F(RequestSpec, RefusesWhatMakesNoSense) {
    // Keys are compared in lower case, which is why the errors name cachetime and forbidredirect.
    // A line break inside a header's name or value would let it add header lines of its own.
    const struct {
        const char *spec, *error;
    } cases[] = {
        {"[]", "url 只接受String和Map类型"},
        {R"({"url": "/", "method": "PUT"})", "不支持的请求"},
        {R"({"url": 1})", "url"},
        {R"({"url": "/", "cacheTime": "5"})", "cachetime"},
        {R"({"url": "/", "forbidRedirect": 1})", "forbidredirect"},
        {R"({"url": "/", "headers": {"a": "1\r\nb: 2"}})", "换行"},
        {R"({"url": "/", "headers": {"a\nb": "1"}})", "换行"},
        {R"("file:///etc/passwd")", "只支持http"},
        {R"("ftp://127.0.0.1/")", "只支持http"},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(thrownText([&] { request(Json::parse(c.spec)); }).toStdString(), testing::HasSubstr(c.error));
    }
    // Headers given as a string are parsed as JSON, so a broken one fails like any malformed text.
    EXPECT_THROW(request({{"url", "/"}, {"headers", "{"}}), FormatError);
    rule.httpHeaders = "{";
    // Even a spec that names no address fails here, because the rule's headers are read first.
    EXPECT_THROW(request(nullptr), FormatError);
    EXPECT_THAT(site.requests(), testing::IsEmpty());
}

TEST_F(RequestSpec, LayersTheSpecsHeadersOverTheRulesOverTheDefaults) {
    EXPECT_EQ(request("/").text(), "ok");
    EXPECT_EQ(received().header("user-agent"), kDefaultUserAgent.toUtf8());

    // Names are trimmed and compared without regard to case, so the rule's USER-agent replaces the
    // default and the spec's accept replaces the rule's. Its Content-Length must not be sent,
    // since it would contradict the real body.
    rule.httpHeaders = R"({"Accept": "rule", " USER-agent ": "mine", "N": 1, "Empty": "", "Content-Length": "9"})";
    request({{"URL", "/"}, {"Headers", R"({"accept": "spec", "Name": "书", "List": [null]})"}});
    // The match is exact and ordered, so it also proves that content-length is absent. Replaced
    // headers stand where the defaults stood, and new ones follow, first the rule's and then the
    // spec's.
    EXPECT_THAT(received().headers.sliced(2),  // After the host and the encodings.
                ElementsAre(Pair("accept-language", "zh-CN,zh;q=0.9,en;q=0.8,en-GB;q=0.7,en-US;q=0.6"),
                            Pair("accept", "spec"), Pair("connection", "keep-alive"), Pair("user-agent", "mine"),
                            Pair("n", "1"), Pair("empty", ""), Pair("name", "书"), Pair("list", "[null]")));
}

TEST(AnalyzeUrl, KnowsTheRulesOwnHost) {
    // A host owns itself and its subdomains, whatever the scheme, port or case. The match has to
    // begin at a dot, so evila.test is foreign to a.test; a parent domain is foreign too, and an
    // empty host owns nothing.
    const struct {
        const char *host, *url;
        bool own;
    } cases[] = {
        {"https://a.test", "https://a.test/x", true},           {"https://a.test/", "http://m.a.test:8080/x", true},
        {"https://A.test", "https://api.m.a.TEST", true},       {"https://www.a.test", "https://a.test/x", false},
        {"https://a.test", "https://cdn.test/a.test", false},   {"https://a.test", "https://evila.test/", false},
        {"https://a.test", "https://a.test.evil.test/", false}, {"", "https://a.test/", false},
    };
    for (const auto& c : cases) {
        SiteRule rule;
        rule.host = c.host;
        EXPECT_EQ(AnalyzeUrl::isRulesOwnHost(rule, c.url), c.own) << c.host << " " << c.url;
    }
}

TEST_F(RequestSpec, SendsTheRulesLoginOnlyToItsOwnHost) {
    rule.httpHeaders = R"({"Cookie": "sid=1", "authorization": "Bearer t", "X-Rule": "1"})";
    // Reaches the same server under another name, so the site can show what a foreign host would
    // be sent.
    const QString otherHost = site.url("/").replace("127.0.0.1", "localhost");
    request("/");
    EXPECT_EQ(received().header("cookie"), "sid=1");
    EXPECT_EQ(received().header("authorization"), "Bearer t");

    // Only the cookie and the authorization are held back; other headers of the rule still go out,
    // for GET and POST alike.
    for (const Json& spec : {Json(otherHost), Json{{"url", otherHost}, {"method", "POST"}}}) {
        request(spec);
        EXPECT_EQ(received().header("cookie"), std::nullopt);
        EXPECT_EQ(received().header("authorization"), std::nullopt);
        EXPECT_EQ(received().header("x-rule"), "1");
    }
    // What the request itself names goes where it says.
    request({{"url", otherHost}, {"headers", {{"Cookie", "mine=2"}}}});
    EXPECT_EQ(received().header("cookie"), "mine=2");
}

TEST_F(RequestSpec, EscapesTheAddressOnceAndInTheNamedEncoding) {
    // In gbk 书 is the two bytes CA E9, while the name GBK in capitals leaves the UTF-8 form. A
    // character that latin1 lacks becomes an escaped question mark. Existing escapes and the plus
    // sign stay as they are, and the part after # is not sent.
    const struct {
        const char *url, *encoding, *target;
    } cases[] = {
        {"/书?k=书 a&b=1", "gbk", "/%CA%E9?k=%CA%E9%20a&b=1"},
        {"/?k=书&r=5%", "gb2312", "/?k=%CA%E9&r=5%25"},
        {"/?k=书😀", "UTF-8", "/?k=%E4%B9%A6%F0%9F%98%80"},
        {"/?k=书", "GBK", "/?k=%E4%B9%A6"},
        {"/?k=é书", "latin1", "/?k=%E9%3F"},
        {"/a%2Fb?k=%ca%E9+%26&j={\"a\"}#part", "", "/a%2Fb?k=%ca%E9+%26&j=%7B%22a%22%7D"},
    };
    for (const auto& c : cases) {
        // Relative and full addresses take different ways through link resolution, yet both must
        // be escaped exactly once and reach the same target.
        for (const QString& url : {QString(c.url), site.url(c.url)}) {
            request({{"url", url}, {"encoding", c.encoding}});
            EXPECT_EQ(received().target, c.target) << url;
        }
    }
}

TEST_F(RequestSpec, PostsTheBodyAsItsKindAndContentTypeSay) {
    constexpr char kForm[] = "application/x-www-form-urlencoded";
    // A map is sent as form fields unless the content type is a JSON one: a list repeats its key,
    // a nested map gives o[a], and null gives an empty value. With gbk a map becomes JSON text
    // whose values are escaped. A string keeps its spaces and line breaks.
    const struct {
        const char *spec, *body, *contentType;
    } cases[] = {
        {R"({"body": "k=书 \u0001\r\n"})", "k=书 \x01\r\n", kForm},
        {R"({"body": "k=书 a", "encoding": "gbk"})", "k=%CA%E9 a", kForm},
        {R"({"body": {"k": "书"}, "encoding": "gbk"})", R"({"k":"%CA%E9"})", kForm},
        {R"({"body": {"k": "书 &+", "n": [1, 2], "o": {"a": null}}})", "k=%E4%B9%A6+%26%2B&n=1&n=2&o%5Ba%5D=", kForm},
        {R"({"body": {"k": "书"}, "headers": {"Content-Type": "a/b+json; v=1"}})", R"({"k":"书"})", "a/b+json; v=1"},
        {R"({"body": "plain", "headers": {"content-type": "text/json"}})", "plain", "text/json"},
        {R"({"body": [1, "a"]})", "[1, a]", kForm},
        {"{}", "", kForm},
    };
    for (const auto& c : cases) {
        Json spec = Json::parse(c.spec);
        // Added to every row, with the method in lower case to show that it is sent as POST.
        spec.update({{"url", "/"}, {"method", "post"}});
        request(spec);
        EXPECT_EQ(received().method, "POST");
        EXPECT_EQ(received().body, c.body);
        EXPECT_EQ(received().header("content-type"), c.contentType) << c.spec;
    }
}

}  // namespace
}  // namespace qoru
