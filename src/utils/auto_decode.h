#pragma once

#include <QByteArray>
#include <QString>

namespace qoru {

/// The text of a local file, which is UTF-8 or GBK and may not say which. Never fails.
QString autoReadBytes(QByteArrayView bytes);

/// Throws FileError when the file cannot be read.
QString autoReadFile(const QString& path);

}  // namespace qoru
