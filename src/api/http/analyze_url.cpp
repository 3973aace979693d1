/*
 * Turns a rule's description of a request, a text or an object, into a GET or POST. The address is
 * completed against the rule's host first, because the final address decides whether the rule's
 * login headers may go along; the headers are then merged and the request is sent. A description
 * that names no address gives a special response without any request. The address helpers at the
 * end also serve callers that have an address of their own to complete.
 */
#include "api/http/analyze_url.h"

#include <QUrl>

#include <algorithm>

#include "api/http/http_client.h"
#include "api/http/uri.h"
#include "utils/charset.h"

namespace qoru {
namespace {

// The headers may come as an object or as JSON text that holds one.
HeaderFields headersFrom(const Json& value) {
    return convertHeaders(value.is_string() ? jsonDecode(value.get<QString>()) : value);
}

constexpr QStringView kLoginFields[] = {u"cookie", u"authorization"};

QString hostOfUrl(const QString& url) {
    return QUrl(trim(url)).host();
}

// The order sets the precedence: defaults, then the rule's headers, then those of the request
// itself. The default user agent is added only when neither of the two names one.
HeaderFields requestHeaders(const HeaderFields& ruleHeaders, const HeaderFields& specHeaders) {
    HeaderFields headers{{u"Accept-Language"_s, u"zh-CN,zh;q=0.9,en;q=0.8,en-GB;q=0.7,en-US;q=0.6"_s},
                         {u"Accept"_s, u"*/*"_s},
                         {u"Connection"_s, u"keep-alive"_s}};
    headers.setAll(ruleHeaders);
    headers.setAll(specHeaders);
    if (!headers.value(u"user-agent")) headers.set(u"User-Agent"_s, kDefaultUserAgent);
    return headers;
}

// Lets rules write "URL" or "Url" for "url". Only the outermost keys change, and of two that
// differ in case alone the later one wins.
Json withLowerCaseKeys(Json spec) {
    Json lowered = Json::object();
    for (auto& [key, value] : spec.items()) {
        lowered[QString::fromStdString(key).toLower().toStdString()] = std::move(value);
    }
    return lowered;
}

FetchOptions fetchOptionsOf(const Json& spec) {
    FetchOptions options{.cacheTime = jsonStrict<qint64>(spec, "cachetime").value_or(FetchOptions::kNoCache),
                         .forbidRedirect = jsonStrict<bool>(spec, "forbidredirect").value_or(false),
                         .h2 = !jsonMember(spec, "h2").is_null()};
    for (const char* key : {"webview", "sourceRegex", "notSourceRegex", "webviewJs", "webviewJsDelay"}) {
        // Read under the lower-case key but stored under the mixed-case one: "sourceregex" comes
        // out as "sourceRegex". The spec must therefore have passed through withLowerCaseKeys.
        const Json& value = jsonMember(spec, QByteArray(key).toLower().toStdString());
        if (!value.is_null()) jsonAppendMember(options.webview, key, value);
    }
    return options;
}

// Copies ASCII runs unchanged, so separators and existing escapes stay as they are, and escapes
// the bytes of the other runs. In GBK "q=中" becomes "q=%D6%D0". Encoding whole runs keeps
// surrogate pairs together.
QString percentEncodeNonAscii(const QString& text, Charset charset) {
    const auto isAscii = [](QChar c) { return c.unicode() < 0x80; };
    QString encoded;
    for (auto at = text.begin(); at != text.end();) {
        const auto runStart = std::find_if_not(at, text.end(), isAscii);
        encoded += QStringView(at, runStart);
        at = std::find_if(runStart, text.end(), isAscii);
        const QByteArray bytes = encodeText(QStringView(runStart, at), charset);
        encoded += AnalyzeUrl::urlEncode(QString::fromLatin1(bytes.toHex().toUpper()));
    }
    return encoded;
}

// One zero byte under a status of its own, which tells it from an answer of a server.
QCoro::Task<HttpResponse> noRequest() {
    HttpResponse response{.data = QByteArray(1, '\0'), .statusCode = HttpResponse::kNoRequest};
    co_return response;
}

/// Cookie and Authorization hold the rule's login, which stays on its own host.
HeaderFields ruleHeadersTo(const QString& url, HeaderFields ruleHeaders, const SiteRule& rule) {
    if (!AnalyzeUrl::isRulesOwnHost(rule, url)) {
        for (const QStringView name : kLoginFields) ruleHeaders.remove(name);
    }
    return ruleHeaders;
}

QCoro::Task<HttpResponse> sendObjectSpec(const Json& spec, const HeaderFields& ruleHeaders, const SiteRule& rule) {
    QString url = jsonStrict<QString>(spec, "url").value_or(QString());
    if (url.isEmpty()) return noRequest();
    const HeaderFields specHeaders = headersFrom(jsonMember(spec, "headers"));
    const FetchOptions options = fetchOptionsOf(spec);

    Json body = jsonMember(spec, "body");
    // Without a recognised encoding, the body and the address go on as written. With one, an
    // object body becomes JSON text first, since only texts can be escaped.
    if (const auto charset = requestCharsetForName(textForm(jsonMember(spec, "encoding")))) {
        if (body.is_object()) body = jsonEncode(body);
        if (body.is_string()) body = percentEncodeNonAscii(body.get<QString>(), *charset);
        url = percentEncodeNonAscii(url, *charset);
    }
    url = AnalyzeUrl::urlFix(url, rule.host.value_or(QString()));
    // Needs the completed address, as a relative one has no host to compare. Only the rule's
    // headers are filtered; those that the request names itself are kept for any host.
    const HeaderFields headers = requestHeaders(ruleHeadersTo(url, ruleHeaders, rule), specHeaders);

    const Json& method = jsonMember(spec, "method");
    // A missing method means GET, and case does not matter. A body is passed on only with POST.
    const QString methodName = method.is_null() ? u"GET"_s : textForm(method).toUpper();
    if (methodName == "GET"_L1) return get(url, headers, options);
    if (methodName == "POST"_L1) return post(url, std::move(body), headers, options);
    throw Error(u"不支持的请求"_s);
}

QCoro::Task<HttpResponse> sendSpec(Json spec, const SiteRule& rule) {
    const HeaderFields ruleHeaders = convertHeaders(rule.headerObject());
    if (spec.is_object()) return sendObjectSpec(withLowerCaseKeys(std::move(spec)), ruleHeaders, rule);
    if (spec.is_null()) return noRequest();
    if (!spec.is_string()) throw TypeError(u"url 只接受String和Map类型"_s);

    if (trim(spec.get<QString>()) == "null"_L1) return noRequest();
    const QString url = AnalyzeUrl::urlFix(spec.get<QString>(), rule.host.value_or(QString()));
    return get(url, requestHeaders(ruleHeadersTo(url, ruleHeaders, rule), {}), {});
}

}  // namespace

// As a coroutine this owns the spec and the rule until the request is done, while the functions it
// calls take the rule by reference. What they throw while building the request comes out when the
// task is awaited.
QCoro::Task<HttpResponse> AnalyzeUrl::urlRuleParser(Json spec, SiteRule rule) {
    co_return co_await sendSpec(std::move(spec), rule);
}

bool AnalyzeUrl::isRulesOwnHost(const SiteRule& rule, const QString& url) {
    const QString own = hostOfUrl(rule.host.value_or(QString()));
    const QString other = hostOfUrl(url);
    // The dot keeps lookalikes out: for the host "b.c", "x.b.c" belongs to it but "xb.c" does not.
    // A rule whose host is missing or has no scheme yields an empty name here and owns no host.
    return !own.isEmpty() && (other == own || other.endsWith(u'.' + own));
}

HeaderFields AnalyzeUrl::ruleHeadersFor(const SiteRule& rule, const QString& url) {
    return ruleHeadersTo(url, convertHeaders(rule.headerObject()), rule);
}

QString AnalyzeUrl::urlFix(const QString& url, const QString& host) {
    QString link = trim(url);
    if (link.isEmpty() || link == "null"_L1) return {};
    const QString base = trim(host);
    // Comes before the resolving step and takes only the scheme from the host: "//b.c/x" gets
    // "https:" in front when the host begins with "https", and "http:" otherwise, also for an
    // empty host.
    if (link.startsWith("//"_L1)) return (base.startsWith("https"_L1) ? u"https:"_s : u"http:"_s) + link;
    if (link.startsWith("http"_L1) || link.startsWith("ftp"_L1)) return link;
    return resolveUri(base, link).value_or(link);
}

QString AnalyzeUrl::pictureUrlFix(const QString& picture, const QString& host) {
    if (picture.contains(u";base64,")) return picture;  // Inline: it names nothing to fetch.
    // Headers may follow the address as ",{...}". They are cut off while the address is completed
    // and put back unchanged, so they never take part in the resolving.
    const qsizetype headers = picture.indexOf(u",{");
    if (headers < 0) return urlFix(picture, host);
    return urlFix(picture.left(headers), host) + picture.sliced(headers);
}

QString AnalyzeUrl::urlEncode(const QString& hexDigits) {
    // An odd count gets a leading zero so that the digits pair up: "A" gives "%0A", and "D6D0"
    // gives "%D6%D0".
    const QString digits = hexDigits.size() % 2 == 0 ? hexDigits : u'0' + hexDigits;
    QString encoded;
    for (qsizetype at = 0; at < digits.size(); at += 2) encoded += u'%' + digits.sliced(at, 2);
    return encoded;
}

// Also counts a bare pair of quotes as empty. The text is compared as it stands, without trimming.
bool AnalyzeUrl::urlIsEmpty(const QString& url) {
    return url.isEmpty() || url == "null"_L1 || url == "''"_L1 || url == R"("")"_L1 || url == "about:blank"_L1;
}

}  // namespace qoru
