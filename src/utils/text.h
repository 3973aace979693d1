#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace qoru {

using namespace Qt::StringLiterals;

/// White space as rules count it: QChar's set and U+FEFF.
inline bool isWhiteSpace(QChar c) {
    // QChar's last space is U+3000, and most of a Chinese text lies beyond it, where asking QChar costs a call.
    constexpr char16_t kLastSpace = 0x3000;
    if (c.unicode() > kLastSpace) return c == QChar::ByteOrderMark;
    return c.isSpace() || c == QChar::ByteOrderMark;
}

QString trim(const QString& text);
QString trimLeft(const QString& text);
QString trimRight(const QString& text);

/// A value as a piece of an id or a message, where an absent one reads "null".
QString textOrNull(const std::optional<QString>& value);
QString textOrNull(const std::optional<qint64>& value);

/// A file's size as the program shows it everywhere: "697 字节", "9.8 KB", "1.2 MB", "3.0 GB", in steps
/// of 1,024 and with one decimal above bytes.
QString formatFileSize(qint64 bytes);

/// 64-bit FNV-1a over the UTF-16 code units, high byte first. Every database id is made with it,
/// so it must never change.
qint64 fastHash(QStringView text);

}  // namespace qoru
