#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace qoru {

/// A charset that text is read from and written in. The program's own codecs serve UTF-8, GBK with
/// GB18030, Latin-1 and ASCII; any other charset is the system's codec of that name.
struct Charset {
    enum class Kind { utf8, gbk, latin1, ascii, system };

    Kind kind = Kind::utf8;
    QByteArray systemName;  ///< For `system`: the name that the system's codecs know it by.

    static const Charset utf8, gbk, latin1, ascii, utf16le, utf16be;

    bool operator==(const Charset&) const = default;
};

inline const Charset Charset::utf8{Kind::utf8};
inline const Charset Charset::gbk{Kind::gbk};
inline const Charset Charset::latin1{Kind::latin1};
inline const Charset Charset::ascii{Kind::ascii};
inline const Charset Charset::utf16le{Kind::system, "UTF-16LE"};
inline const Charset Charset::utf16be{Kind::system, "UTF-16BE"};

/// The charset that a page names, in any case. Names with "gb" and the other names of GBK (cp936,
/// euc-cn, ...) are GBK, which reads GB18030 as well; "utf-16" is little-endian, as browsers read it;
/// else the program's registered names, then the system's codecs. Unregistered spellings such as
/// "utf8", and names that no codec knows, name nothing.
std::optional<Charset> charsetForName(const QString& name);

/// The charset that a rule names for its requests: GBK for any name that contains "gb" in lower case,
/// else one of the program's registered names in any case. Rules rely on other names sending UTF-8.
std::optional<Charset> requestCharsetForName(const QString& name);

/// The charset of a byte-order mark at the start of the data, and the mark's length. It wins over any
/// charset that a page declares, as it does in browsers.
struct ByteOrderMark {
    Charset charset;
    qsizetype length = 0;
};
std::optional<ByteOrderMark> byteOrderMarkOf(QByteArrayView bytes);

/// Never fails: what is ill-formed becomes U+FFFD, or is dropped in GBK.
QString decodeText(QByteArrayView bytes, const Charset& charset);

/// A character that the charset lacks becomes "?", or the system codec's own substitute.
QByteArray encodeText(QStringView text, const Charset& charset);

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
