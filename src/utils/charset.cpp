/*
 * Finds a charset by its name or byte-order mark and converts text by it. UTF-8 decoding is done
 * here, since autoReadBytes needs its count of errors to tell damaged UTF-8 from GBK; GBK has its
 * own functions, and charsets of the system kind go to Qt's codecs. Decoding puts U+FFFD for what
 * ASCII or UTF-8 cannot hold instead of failing. Unknown names give nullopt, and the choice of a
 * fallback is left to the caller.
 */
#include "utils/charset.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

#include "utils/gbk.h"
#include "utils/text.h"

namespace qoru {
namespace {

/// Reads the sequence whose lead byte is at `at` and moves past it; nothing when it is ill-formed,
/// and `at` then stands on the first byte that cannot belong to it.
std::optional<char32_t> readSequence(const uchar*& at, const uchar* end) {
    const uchar lead = *at++;
    // Rejects stray continuation bytes, the overlong leads C0 and C1, and leads beyond U+10FFFF.
    // The lead is already consumed, so the caller's loop moves on even then.
    if (lead < 0xC2 || lead > 0xF4) return std::nullopt;

    // The second byte's range rules out overlong forms, surrogates and values beyond U+10FFFF.
    uchar lowest = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    uchar highest = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    const int continuations = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    // Keeps the lead's payload bits: 5, 4 or 3 of them for 1, 2 or 3 continuations. For C3 A9 that
    // is 3, and 3 << 6 | 0x29 gives U+00E9.
    char32_t codePoint = lead & (0x3F >> continuations);
    for (int i = 0; i < continuations; ++i) {
        if (at == end || *at < lowest || *at > highest) return std::nullopt;
        codePoint = codePoint << 6 | (*at++ & 0x3F);
        // The narrower range holds for the second byte alone.
        lowest = 0x80;
        highest = 0xBF;
    }
    return codePoint;
}

QString decodeAscii(QByteArrayView bytes) {
    // Latin-1 gives one character per byte, so those from 0x80 up are exactly the bytes that are
    // not ASCII.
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
    // Built once, on the first call. The names are listed in lower case, as the lookup lowers its
    // key.
    static const auto registered = [] {
        QHash<QString, Charset> names;
        const auto add = [&](const Charset& charset, const QString& list) {
            for (const QString& each : list.split(u' ')) names.insert(each, charset);
        };
        add(Charset::utf8, u"utf-8 csutf8"_s);
        add(Charset::latin1, u"iso_8859-1:1987 iso-ir-100 iso_8859-1 iso-8859-1 latin1 l1 ibm819 cp819 csisolatin1"_s);
        add(Charset::ascii,
            u"iso-ir-6 ansi_x3.4-1968 ansi_x3.4-1986 iso_646.irv:1991 iso646-us us-ascii us ibm367 cp367 csascii ascii"_s);
        add(Charset::gbk, u"chinese iso-ir-58 cp936 windows-936 ms936 euc-cn x-euc-cn"_s);
        add(Charset::utf16le, u"utf-16 utf-16le unicode ucs-2 csunicode iso-10646-ucs-2 unicodefeff"_s);
        add(Charset::utf16be, u"utf-16be unicodefffe"_s);
        // Where browsers read a name as a larger charset than the one registered under it, so does the
        // program: pages are written for them.
        add(Charset{Charset::Kind::system, "Big5-HKSCS"}, u"big5 big5-hkscs cn-big5 csbig5 x-x-big5"_s);
        add(Charset{Charset::Kind::system, "windows-31j"},
            u"shift_jis shift-jis sjis x-sjis ms_kanji csshiftjis windows-31j ms932 cp932"_s);
        add(Charset{Charset::Kind::system, "windows-949"}, u"euc-kr cseuckr ks_c_5601-1987 korean windows-949 cp949"_s);
        return names;
    }();

    const QString lower = name.trimmed().toLower();
    if (lower.isEmpty()) return std::nullopt;
    // Takes gb2312, gbk and gb18030 alike. Names for it without these letters, such as cp936, are
    // found in the table.
    if (lower.contains("gb"_L1)) return Charset::gbk;
    if (const auto found = registered.constFind(lower); found != registered.cend()) return *found;

    // The system's codecs match names loosely, so only what can be a charset's name goes to them; and
    // the locale's codec is no charset that a page can mean.
    const auto isNameCharacter = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || QStringView(u"-_.:").contains(c);
    };
    if (!std::ranges::all_of(lower, isNameCharacter) || lower == "system"_L1 || lower == "locale"_L1) {
        return std::nullopt;
    }
    // Loses nothing, as only ASCII characters passed the check above.
    const QByteArray systemName = lower.toLatin1();
    if (!QStringDecoder(systemName.constData()).isValid()) return std::nullopt;
    return Charset{Charset::Kind::system, systemName};
}

std::optional<Charset> requestCharsetForName(const QString& name) {
    // Case matters here, unlike in charsetForName: gb2312 gives GBK, while GBK in capitals and
    // cp936 fall through to the test below and give nullopt, as big5 does.
    if (name.contains("gb"_L1)) return Charset::gbk;
    const auto charset = charsetForName(name);
    return charset && charset->kind != Charset::Kind::system && charset->kind != Charset::Kind::gbk ? charset
                                                                                                    : std::nullopt;
}

std::optional<ByteOrderMark> byteOrderMarkOf(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return ByteOrderMark{Charset::utf8, 3};
    if (bytes.startsWith("\xFF\xFE")) return ByteOrderMark{Charset::utf16le, 2};
    if (bytes.startsWith("\xFE\xFF")) return ByteOrderMark{Charset::utf16be, 2};
    return std::nullopt;
}

QString decodeText(QByteArrayView bytes, const Charset& charset) {
    switch (charset.kind) {
    case Charset::Kind::utf8: return decodeUtf8(bytes).text;
    case Charset::Kind::gbk: return decodeGBK(bytes);
    case Charset::Kind::latin1: return QString::fromLatin1(bytes);
    case Charset::Kind::ascii: return decodeAscii(bytes);
    case Charset::Kind::system:
        // Stateless, so that a cut sequence at the end becomes U+FFFD rather than waiting for more.
        return QStringDecoder(charset.systemName.constData(), QStringDecoder::Flag::Stateless).decode(bytes);
    }
    // A new kind needs a case here and in encodeText, as reaching this point is undefined
    // behaviour.
    Q_UNREACHABLE();
}

QByteArray encodeText(QStringView text, const Charset& charset) {
    switch (charset.kind) {
    case Charset::Kind::utf8: return text.toUtf8();
    case Charset::Kind::gbk: return encodeGBK(text);
    case Charset::Kind::latin1: return text.toLatin1();
    case Charset::Kind::ascii: return encodeAscii(text);
    case Charset::Kind::system:
        return QStringEncoder(charset.systemName.constData(), QStringEncoder::Flag::Stateless).encode(text);
    }
    Q_UNREACHABLE();
}

DecodedUtf8 decodeUtf8(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);

    // One unit per byte is always enough: sequences of one to three bytes give one unit, those of
    // four give two, and an ill-formed piece gives one for at least one byte.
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
            // Counts pieces, not bytes: E4 B8 41 is one error followed by the letter A.
            ++result.errors;
        }
    }
    result.text.truncate(out - result.text.constData());
    return result;
}

qsizetype asciiPrefixLength(QByteArrayView bytes) {
    // Gives the full size when all is ASCII, which leaves autoReadBytes an empty rest.
    return std::find_if(bytes.begin(), bytes.end(), [](uchar byte) { return byte >= 0x80; }) - bytes.begin();
}

}  // namespace qoru
