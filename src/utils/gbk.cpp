#include "utils/gbk.h"

#include <QChar>

#include <vector>

namespace qoru {
namespace {

constexpr int kFirstLead = 0x81;
constexpr int kLastLead = 0xFE;

/// By lead and trail byte; 0 where the pair is no code.
constexpr char16_t kTable[kLastLead - kFirstLead + 1][256] = {
#include "gbk_table.inc"
};

char16_t lookUp(uchar lead, uchar trail) {
    return lead >= kFirstLead && lead <= kLastLead ? kTable[lead - kFirstLead][trail] : 0;
}

/// GB18030's four-byte codes, b1 b2 b3 b4, count on in this order: b4 fastest.
constexpr int kFourByteSpan[] = {12'600, 1'260, 10, 1};
constexpr int kBmpFourByteCodes = 39'420;
/// The linear number of 90 30 81 30, the code of U+10000.
constexpr int kFirstSupplementaryCode = (0x90 - kFirstLead) * 12'600;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;

bool isFourByteDigit(uchar byte) {
    return byte >= 0x30 && byte <= 0x39;
}

bool isLead(uchar byte) {
    return byte >= kFirstLead && byte <= kLastLead;
}

const std::vector<quint16>& codesByUnit();

/// GB18030 gives the code units of the BMP beyond ASCII that have no two-byte code four-byte codes,
/// one after another in the order of Unicode; surrogates excepted.
const std::vector<char16_t>& fourByteUnits() {
    static const std::vector<char16_t> units = [] {
        std::vector<char16_t> result;
        result.reserve(kBmpFourByteCodes);
        for (char32_t unit = 0x80; unit <= 0xFFFF; ++unit) {
            if (!QChar::isSurrogate(unit) && codesByUnit()[unit] == 0) result.push_back(char16_t(unit));
        }
        return result;
    }();
    return units;
}

/// The code point of a four-byte code, by its linear number.
std::optional<char32_t> fourByteCodePoint(int linear) {
    if (linear < kBmpFourByteCodes) return fourByteUnits()[linear];
    const char32_t codePoint = kFirstSupplementary + (linear - kFirstSupplementaryCode);
    if (linear < kFirstSupplementaryCode || codePoint > kLastCodePoint) return std::nullopt;
    return codePoint;
}

/// Walks the bytes, handing single bytes to `onByte`, and the code point of each multi-byte code, or
/// nothing where it is no code, to `onCode`. A byte below 0x80 always stands for itself, also where it
/// follows a lead byte that makes no code with it.
template <typename OnByte, typename OnCode>
void scan(QByteArrayView bytes, OnByte onByte, OnCode onCode) {
    const auto* at = reinterpret_cast<const uchar*>(bytes.data());
    const auto* const end = at + bytes.size();
    while (at != end) {
        if (*at < 0x80 || at + 1 == end) {
            onByte(*at++);
        } else if (isLead(at[0]) && isFourByteDigit(at[1])) {
            if (end - at >= 4 && isLead(at[2]) && isFourByteDigit(at[3])) {
                int linear = 0;
                for (int i = 0; i < 4; ++i) linear += (at[i] - (i % 2 == 0 ? kFirstLead : 0x30)) * kFourByteSpan[i];
                onCode(fourByteCodePoint(linear));
                at += 4;
            } else {
                onCode(std::nullopt);
                ++at;
            }
        } else if (const char16_t unit = lookUp(at[0], at[1])) {
            onCode(char32_t(unit));
            at += 2;
        } else {
            onCode(std::nullopt);
            at += at[1] < 0x80 ? 1 : 2;
        }
    }
}

/// By code unit; 0 where GBK has no code.
const std::vector<quint16>& codesByUnit() {
    static const std::vector<quint16> codes = [] {
        std::vector<quint16> result(0x10000);
        for (int code = kFirstLead << 8; code <= (kLastLead << 8 | 0xFF); ++code) {
            if (const char16_t unit = lookUp(code >> 8, code & 0xFF)) result[unit] = code;
        }
        return result;
    }();
    return codes;
}

}  // namespace

std::optional<char16_t> gbkCodeUnit(uchar lead, uchar trail) {
    const char16_t unit = lookUp(lead, trail);
    return unit ? std::optional(unit) : std::nullopt;
}

QString decodeGBK(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    scan(
        bytes, [&](uchar byte) { *out++ = char16_t(byte); },
        [&](std::optional<char32_t> codePoint) {
            if (codePoint) {
                for (const char16_t unit : QChar::fromUcs4(*codePoint)) *out++ = unit;
            }
        });
    text.truncate(out - text.constData());
    return text;
}

QByteArray encodeGBK(QStringView text) {
    QByteArray bytes;
    bytes.reserve(2 * text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            bytes.append(c.toLatin1());
        } else if (const quint16 code = codesByUnit()[c.unicode()]) {
            bytes.append(char(code >> 8)).append(char(code & 0xFF));
        } else if (!c.isLowSurrogate()) {
            bytes.append('?');
        }
    }
    return bytes;
}

qsizetype countGbkErrors(QByteArrayView bytes) {
    qsizetype errors = 0;
    scan(
        bytes, [](uchar) {}, [&](std::optional<char32_t> codePoint) { errors += !codePoint; });
    return errors;
}

}  // namespace qoru
