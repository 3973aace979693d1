#include "utils/charset.h"

#include <QHash>

#include <algorithm>

#include "utils/gbk.h"
#include "utils/text.h"

namespace qoru {
namespace {

/// Reads the sequence whose lead byte is at `at` and moves past it; nothing when it is ill-formed,
/// and `at` then stands on the first byte that cannot belong to it.
std::optional<char32_t> readSequence(const uchar*& at, const uchar* end) {
    const uchar lead = *at++;
    if (lead < 0xC2 || lead > 0xF4) return std::nullopt;

    // The second byte's range rules out overlong forms, surrogates and values beyond U+10FFFF.
    uchar lowest = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    uchar highest = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    const int continuations = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t codePoint = lead & (0x3F >> continuations);
    for (int i = 0; i < continuations; ++i) {
        if (at == end || *at < lowest || *at > highest) return std::nullopt;
        codePoint = codePoint << 6 | (*at++ & 0x3F);
        lowest = 0x80;
        highest = 0xBF;
    }
    return codePoint;
}

QString decodeAscii(QByteArrayView bytes) {
    QString text = QString::fromLatin1(bytes);
    std::replace_if(
        text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x80; }, QChar(QChar::ReplacementCharacter));
    return text;
}

QByteArray encodeAscii(QStringView text) {
    QByteArray bytes = text.toLatin1();
    std::replace_if(
        bytes.begin(), bytes.end(), [](uchar byte) { return byte >= 0x80; }, '?');
    return bytes;
}

}  // namespace

std::optional<Charset> charsetForName(const QString& name) {
    static const auto registered = [] {
        QHash<QString, Charset> names;
        const auto add = [&](Charset charset, const QString& list) {
            for (const QString& each : list.split(u' ')) names.insert(each, charset);
        };
        add(Charset::utf8, u"utf-8 csutf8"_s);
        add(Charset::latin1, u"iso_8859-1:1987 iso-ir-100 iso_8859-1 iso-8859-1 latin1 l1 ibm819 cp819 csisolatin1"_s);
        add(Charset::ascii,
            u"iso-ir-6 ansi_x3.4-1968 ansi_x3.4-1986 iso_646.irv:1991 iso646-us us-ascii us ibm367 cp367 csascii ascii"_s);
        return names;
    }();

    if (name.contains("gb"_L1)) return Charset::gbk;
    const auto found = registered.constFind(name.toLower());
    return found == registered.cend() ? std::nullopt : std::optional(*found);
}

QString decodeText(QByteArrayView bytes, Charset charset) {
    switch (charset) {
    case Charset::utf8: return decodeUtf8(bytes).text;
    case Charset::gbk: return decodeGBK(bytes);
    case Charset::latin1: return QString::fromLatin1(bytes);
    case Charset::ascii: return decodeAscii(bytes);
    }
    Q_UNREACHABLE();
}

QByteArray encodeText(QStringView text, Charset charset) {
    switch (charset) {
    case Charset::utf8: return text.toUtf8();
    case Charset::gbk: return encodeGBK(text);
    case Charset::latin1: return text.toLatin1();
    case Charset::ascii: return encodeAscii(text);
    }
    Q_UNREACHABLE();
}

DecodedUtf8 decodeUtf8(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);

    DecodedUtf8 result{QString(bytes.size(), Qt::Uninitialized)};
    QChar* out = result.text.data();
    const auto* at = reinterpret_cast<const uchar*>(bytes.data());
    const auto* const end = at + bytes.size();
    while (at != end) {
        if (*at < 0x80) {
            *out++ = char16_t(*at++);
        } else if (const auto codePoint = readSequence(at, end)) {
            for (const char16_t unit : QChar::fromUcs4(*codePoint)) *out++ = unit;
        } else {
            *out++ = QChar::ReplacementCharacter;
            ++result.errors;
        }
    }
    result.text.truncate(out - result.text.constData());
    return result;
}

qsizetype asciiPrefixLength(QByteArrayView bytes) {
    return std::find_if(bytes.begin(), bytes.end(), [](uchar byte) { return byte >= 0x80; }) - bytes.begin();
}

}  // namespace qoru
