#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace qoru {

enum class Charset { utf8, gbk, latin1, ascii };

/// GBK for any name that contains "gb" in lower case; else the charset registered under the name in
/// any case. Unregistered spellings such as "utf8" name nothing.
std::optional<Charset> charsetForName(const QString& name);

/// Never fails: what is ill-formed becomes U+FFFD, or is dropped in GBK.
QString decodeText(QByteArrayView bytes, Charset charset);

/// A character that the charset lacks becomes "?".
QByteArray encodeText(QStringView text, Charset charset);

struct DecodedUtf8 {
    QString text;
    qsizetype errors = 0;  ///< How many U+FFFD stand for ill-formed input.
};

/// The UTF-8 decode of the WHATWG Encoding Standard: one leading byte-order mark is removed, and each
/// maximal subpart of an ill-formed sequence becomes one U+FFFD.
DecodedUtf8 decodeUtf8(QByteArrayView bytes);

/// How many bytes below 0x80 the data begins with.
qsizetype asciiPrefixLength(QByteArrayView bytes);

}  // namespace qoru
