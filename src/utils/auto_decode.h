#pragma once

#include <QByteArray>
#include <QString>

namespace qoru {

/// Larger than the longest books, and small enough to be read whole.
inline constexpr qint64 kMaxLocalTextBytes = 128 << 20;

/// The text of a local file: UTF-16 when it begins with that byte-order mark (either order), else UTF-8
/// or GBK, which it may not say. Never fails.
QString autoReadBytes(QByteArrayView bytes);

/// Throws FileError when the file cannot be read, is no regular file or is larger than kMaxLocalTextBytes.
QString autoReadFile(const QString& path);

}  // namespace qoru
