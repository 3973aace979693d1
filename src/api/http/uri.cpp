/*
 * Normalises URLs and resolves references by splitting them into parts and joining these again.
 * parse() escapes each part as it cuts it off, so the rest of the code handles ASCII only. Dot
 * segments stay in the path until toText(), because a relative path must first be merged with its
 * base.
 */
#include "api/http/uri.h"

#include <QUrl>

#include <algorithm>
#include <cctype>

#include "utils/text.h"

namespace qoru {
namespace {

struct Uri {
    QString scheme;
    std::optional<QString> authority;
    QString path;
    std::optional<QString> query;
    std::optional<QString> fragment;
};

bool isAsciiAlphanumeric(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

bool isScheme(QStringView text) {
    const auto fits = [](QChar c) { return isAsciiAlphanumeric(c.unicode()) || "+-."_L1.contains(c); };
    // isLetter() also accepts letters outside ASCII; the check of all characters rules those out.
    return !text.isEmpty() && text.front().isLetter() && std::all_of(text.begin(), text.end(), fits);
}

// Works on UTF-8 bytes, so "é" becomes "%C3%A9". A "%" stays only before two hex digits: "%C4" is
// kept, while "100%" becomes "100%25".
QString escape(QStringView text) {
    const QByteArray bytes = text.toUtf8();
    const auto isHexDigit = [&](qsizetype at) { return at < bytes.size() && std::isxdigit(uchar(bytes[at])); };
    QString escaped;
    escaped.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        const QLatin1Char c(bytes[at]);
        if (isAsciiAlphanumeric(c.unicode()) || "/-._~!$&'()*+,;=:@?[]"_L1.contains(c) ||
            (c == '%' && isHexDigit(at + 1) && isHexDigit(at + 2))) {
            escaped += c;
        } else {
            escaped += u'%' + QString::fromLatin1(bytes.sliced(at, 1).toHex().toUpper());
        }
    }
    return escaped;
}

std::optional<QString> parseAuthority(QStringView text, const QString& scheme) {
    // The user info includes its "@". Without one, lastIndexOf() gives -1 and the user info is
    // empty.
    const QStringView userInfo = text.first(text.lastIndexOf(u'@') + 1);
    QStringView host = text.sliced(userInfo.size());
    QStringView port;
    // A colon before the closing bracket belongs to an IPv6 address. "[::1]:8080" has the port
    // 8080, "[::1]" has none.
    if (const qsizetype colon = host.lastIndexOf(u':'); colon > host.lastIndexOf(u']')) {
        port = host.sliced(colon + 1);
        host.truncate(colon);
    }
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (host.startsWith(u'[') != host.endsWith(u']') || !std::all_of(port.begin(), port.end(), isDigit)) return {};

    QString name = host.toString().toLower();
    if (std::any_of(host.begin(), host.end(), [](QChar c) { return c.unicode() > 0x7F; })) {
        // Only names beyond ASCII go through toAce(), which gives an empty result for an invalid
        // one.
        name = QString::fromLatin1(QUrl::toAce(name));
        if (name.isEmpty()) return {};
    }
    const bool isDefaultPort =
        port.isEmpty() || (scheme == "http"_L1 && port == "80"_L1) || (scheme == "https"_L1 && port == "443"_L1);
    return escape(userInfo) + escape(name) + (isDefaultPort ? QString() : u':' + port.toString());
}

/// Cuts what follows the first `mark` off the text.
std::optional<QString> takeAfter(QStringView& text, QChar mark) {
    const qsizetype at = text.indexOf(mark);
    if (at < 0) return {};
    QString tail = escape(text.sliced(at + 1));
    text.truncate(at);
    return tail;
}

std::optional<Uri> parse(QStringView text) {
    Uri uri;
    // The fragment goes first, because a "?" behind the "#" belongs to it: in "a#b?c" there is no
    // query.
    uri.fragment = takeAfter(text, u'#');
    uri.query = takeAfter(text, u'?');
    // A colon behind a slash is no end of a scheme: "a/b:c" is a relative path, and in
    // "//host:81/x" it stands before the port.
    if (const qsizetype colon = text.indexOf(u':'); colon >= 0 && !text.first(colon).contains(u'/')) {
        if (!isScheme(text.first(colon))) return {};
        uri.scheme = text.first(colon).toString().toLower();
        text = text.sliced(colon + 1);
    }
    if (text.startsWith(u"//")) {
        const qsizetype slash = text.indexOf(u'/', 2);
        const qsizetype end = slash < 0 ? text.size() : slash;
        uri.authority = parseAuthority(text.sliced(2, end - 2), uri.scheme);
        if (!uri.authority) return {};
        text = text.sliced(end);
    }
    uri.path = escape(text);
    return uri;
}

// In "/a/b/../c/." the ".." removes "b" and the last "." leaves a closing slash, which gives
// "/a/c/". A ".." with nothing left to remove is dropped.
QString removeDotSegments(const QString& path) {
    if (!path.startsWith(u'.') && !path.contains("/."_L1)) return path;
    const bool absolute = path.startsWith(u'/');
    const QStringList segments = path.sliced(absolute ? 1 : 0).split(u'/');
    const auto isDots = [](const QString& segment) { return segment == "."_L1 || segment == ".."_L1; };
    QStringList kept;
    for (const QString& segment : segments) {
        if (!isDots(segment)) kept.append(segment);
        if (segment == ".."_L1 && !kept.isEmpty()) kept.removeLast();
    }
    // The empty last segment makes join() end with a slash.
    if (isDots(segments.last())) kept.append(QString());
    return (absolute ? u"/"_s : QString()) + kept.join(u'/');
}

QString toText(const Uri& uri) {
    QString text;
    if (!uri.scheme.isEmpty()) text += uri.scheme + u':';
    if (uri.authority) text += u"//"_s + *uri.authority;
    text += removeDotSegments(uri.path);
    if (uri.query) text += u'?' + *uri.query;
    if (uri.fragment) text += u'#' + *uri.fragment;
    return text;
}

}  // namespace

std::optional<QString> normalizeUri(const QString& uri) {
    const auto parsed = parse(uri);
    return parsed ? std::optional(toText(*parsed)) : std::nullopt;
}

std::optional<QString> resolveUri(const QString& base, const QString& reference) {
    const auto from = parse(base);
    auto target = parse(reference);
    if (!from || !target) return {};
    if (!target->scheme.isEmpty()) return toText(*target);

    target->scheme = from->scheme;
    if (target->authority) return toText(*target);

    target->authority = from->authority;
    if (target->path.isEmpty()) {
        target->path = from->path;
        // Only a reference without path and query, such as "#top", inherits the base's query.
        if (!target->query) target->query = from->query;
    } else if (!target->path.startsWith(u'/')) {
        const bool atRoot = from->authority && from->path.isEmpty();
        target->path.prepend(atRoot ? u"/"_s : from->path.first(from->path.lastIndexOf(u'/') + 1));
    }
    return toText(*target);
}

}  // namespace qoru
