#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// GBK as the two-byte part of GB18030-2000: 23,940 codes, each one UTF-16 code unit.

namespace qoru {

std::optional<char16_t> gbkCodeUnit(uchar lead, uchar trail);

/// Never fails: a pair that is no code is dropped, and a lone last byte is the character of its number.
QString decodeGBK(QByteArrayView bytes);

/// A character that GBK lacks becomes "?".
QByteArray encodeGBK(QStringView text);

/// How many of the pairs in the bytes are no code.
qsizetype countGbkErrors(QByteArrayView bytes);

}  // namespace qoru
