#include "utils/gbk.h"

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

/// Walks the bytes, handing single bytes to `onByte` and the code unit of each pair, or 0, to `onPair`.
template <typename OnByte, typename OnPair>
void scan(QByteArrayView bytes, OnByte onByte, OnPair onPair) {
    const auto* at = reinterpret_cast<const uchar*>(bytes.data());
    const auto* const end = at + bytes.size();
    while (at != end) {
        if (*at < 0x80 || at + 1 == end) {
            onByte(*at++);
        } else {
            onPair(lookUp(at[0], at[1]));
            at += 2;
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
        [&](char16_t unit) {
            if (unit) *out++ = unit;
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
        bytes, [](uchar) {}, [&](char16_t unit) { errors += unit == 0; });
    return errors;
}

}  // namespace qoru
