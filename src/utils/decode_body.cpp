/*
 * Chooses the charset of a response body and decodes it. DecodeBody::decode first tries what is
 * known ahead of the text itself, and hands over to autoDecode when that settles nothing.
 * autoDecode then looks for a declaration inside the body, reading it as ASCII first and as UTF-8
 * after that. Nothing is kept between calls.
 */
#include "utils/decode_body.h"

#include <algorithm>

#include "utils/charset.h"
#include "utils/error.h"
#include "utils/text.h"

namespace qoru {
namespace {

/// The value of the first `charset = "value"` in the text, in lower case.
std::optional<QString> charsetValue(QStringView text) {
    constexpr auto kWord = "charset"_L1;
    const auto isPadding = [](QChar c) { return isWhiteSpace(c) || c == u'"' || c == u'\''; };
    const auto endsValue = [&](QChar c) { return isPadding(c) || c == u';' || c == u'>'; };

    // A match without a value does not end the search: in "charset; charset='GBK'" the first has
    // no "=", so the second gives "gbk".
    for (qsizetype at = 0; (at = text.indexOf(kWord, at, Qt::CaseInsensitive)) >= 0;) {
        at += kWord.size();
        const auto equals = std::find_if_not(text.begin() + at, text.end(), isWhiteSpace);
        if (equals == text.end() || *equals != u'=') continue;
        const auto start = std::find_if_not(equals + 1, text.end(), isPadding);
        const auto end = std::find_if(start, text.end(), endsValue);
        if (start != end) return QStringView(start, end).toString().toLower();
    }
    return std::nullopt;
}

Charset charsetOrUtf8(const QString& name) {
    return charsetForName(name).value_or(Charset::utf8);
}

/// A page that declares UTF-16 in its own text cannot be UTF-16, or the declaration would not have been
/// read as ASCII: browsers take UTF-8 then.
Charset declaredInText(const QString& name) {
    const Charset charset = charsetOrUtf8(name);
    return charset == Charset::utf16le || charset == Charset::utf16be ? Charset::utf8 : charset;
}

bool looksLikeJson(QStringView prefix) {
    const QStringView start = prefix.trimmed();
    return start.startsWith(u'{') || start.startsWith(u'[');
}

QString autoDecode(QByteArrayView bytes) {
    // Latin-1 makes one code unit of each byte, so prefix.size() is also the byte offset where
    // decodeAs goes on.
    const QString prefix = QString::fromLatin1(bytes.first(asciiPrefixLength(bytes)));
    const auto decodeAs = [&](const Charset& charset) {
        return prefix + decodeText(bytes.sliced(prefix.size()), charset);
    };

    if (looksLikeJson(prefix)) return decodeAs(Charset::utf8);
    if (const auto name = charsetValue(prefix)) return decodeAs(declaredInText(*name));

    // A GBK title ahead of the declaration ends the ASCII prefix early. Read as UTF-8 it is
    // garbled, but the ASCII declaration behind it can still be found, and the body is then
    // decoded again from its bytes.
    const QString whole = decodeAs(Charset::utf8);
    const auto name = charsetValue(whole);
    if (!name || name->contains("utf8"_L1) || name->contains("utf-8"_L1)) return whole;
    return decodeAs(declaredInText(*name));
}

}  // namespace

QString DecodeBody::decode(QByteArrayView bytes, const std::optional<QString>& contentType) {
    if (const auto mark = byteOrderMarkOf(bytes)) return decodeText(bytes.sliced(mark->length), mark->charset);
    if (!contentType) return autoDecode(bytes);
    if (const auto name = charsetValue(*contentType)) return decodeText(bytes, charsetOrUtf8(*name));
    if (!contentType->contains("json"_L1)) return autoDecode(bytes);

    const DecodedUtf8 decoded = decodeUtf8(bytes);
    if (decoded.errors > 0) throw FormatError(u"响应内容不是有效的UTF-8"_s);
    return decoded.text;
}

}  // namespace qoru
