#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// GBK as the two-byte part of GB18030-2000: 23,940 codes, each one UTF-16 code unit. Decoding also
// knows GB18030's four-byte codes, which pages declared as GBK hold as well.

namespace qoru {

std::optional<char16_t> gbkCodeUnit(uchar lead, uchar trail);

/// Never fails: a sequence that is no code is dropped, though not a byte below 0x80 in it, and a lone
/// last byte is the character of its number.
QString decodeGBK(QByteArrayView bytes);

/// A character that GBK lacks becomes "?".
QByteArray encodeGBK(QStringView text);

/// How many of the sequences in the bytes are no code.
qsizetype countGbkErrors(QByteArrayView bytes);

}  // namespace qoru
