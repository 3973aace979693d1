#include "utils/auto_decode.h"

#include <QStringDecoder>

#include <algorithm>
#include <bit>

#include "utils/charset.h"
#include "utils/files.h"
#include "utils/gbk.h"

namespace qoru {
namespace {

/// Whether the byte is a UTF-8 continuation byte.
bool check10(uchar byte) {
    return (byte & 0xC0) == 0x80;
}

/// Whether the bytes begin with one whole UTF-8 sequence and go on after it.
bool startsWithUtf8Sequence(QByteArrayView rest) {
    const int length = std::countl_one(uchar(rest[0]));
    if (length < 2 || length > 5 || length >= rest.size()) return false;
    if (!std::all_of(rest.begin() + 1, rest.begin() + length, check10)) return false;
    return rest.size() == length + 1 || !check10(rest[length]);
}

/// The charset that the first character suggests; `rest` begins at the first byte outside ASCII.
Charset checkFirstEncoding(QByteArrayView rest) {
    if (rest.size() == 1 || startsWithUtf8Sequence(rest)) return Charset::utf8;

    const uchar lead = rest[0];
    const uchar trail = rest[1];
    if (!gbkCodeUnit(lead, trail)) return Charset::utf8;
    const bool usual = lead <= 0xA0 ? trail >= 0x41 && trail <= 0xFD
                                    : trail > 0xA0 || (lead >= 0xA2 && trail >= 0x41 && trail <= 0x9F);
    return usual ? Charset::gbk : Charset::utf8;
}

/// Many GBK books open with a character that also reads as UTF-8 (楔子, 前言, 目录), so the whole
/// text gets a say. GBK read as UTF-8 has an error for every two or three bytes outside ASCII; UTF-8
/// with some damage has far fewer, and a handful of errors proves nothing either way.
bool isMisreadGbk(QByteArrayView bytes, qsizetype utf8Errors) {
    constexpr qsizetype kFewestErrors = 3;
    constexpr qsizetype kMostBytesPerUtf8Error = 5;
    constexpr qsizetype kFewestBytesPerGbkError = 200;
    if (utf8Errors < kFewestErrors) return false;

    const auto nonAscii = std::count_if(bytes.begin(), bytes.end(), [](uchar byte) { return byte >= 0x80; });
    return utf8Errors * kMostBytesPerUtf8Error >= nonAscii &&
           countGbkErrors(bytes) * kFewestBytesPerGbkError <= nonAscii;
}

QString decodeRest(QByteArrayView rest) {
    if (rest.isEmpty()) return {};
    if (checkFirstEncoding(rest) == Charset::utf8) {
        const DecodedUtf8 decoded = decodeUtf8(rest);
        if (!isMisreadGbk(rest, decoded.errors)) return decoded.text;
    }
    return decodeGBK(rest);
}

}  // namespace

QString autoReadBytes(QByteArrayView bytes) {
    // Editors save "Unicode" as UTF-16 with its mark, which no guess below would take for what it is.
    const bool isLittleEndian = bytes.startsWith("\xFF\xFE");
    if (isLittleEndian || bytes.startsWith("\xFE\xFF")) {
        const auto encoding = isLittleEndian ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE;
        // Stateless, so that a last odd byte becomes U+FFFD rather than waiting for more.
        return QStringDecoder(encoding, QStringDecoder::Flag::Stateless).decode(bytes);
    }

    constexpr QByteArrayView kUtf8Mark = "\xEF\xBB\xBF";
    if (bytes.size() > kUtf8Mark.size() && bytes.startsWith(kUtf8Mark)) return decodeUtf8(bytes).text;

    const qsizetype prefix = asciiPrefixLength(bytes);
    return decodeRest(bytes.sliced(prefix)).prepend(QLatin1StringView(bytes.first(prefix)));
}

QString autoReadFile(const QString& path) {
    return autoReadBytes(readRegularFile(path, kMaxLocalTextBytes));
}

}  // namespace qoru
