#pragma once

#include <QByteArray>
#include <QString>

namespace qoru {

enum class FileAccess {
    usual,
    ownerOnly,  ///< For files that can hold cookies or passwords.
};

/// Throws FileError.
QByteArray readFile(const QString& path);

/// Replaces the file whole, creating its folder when needed. Throws FileError, and an earlier file is
/// then as it was.
void writeFile(const QString& path, QByteArrayView bytes, FileAccess access = FileAccess::usual);

/// A name from outside as one plain file name: it holds no separator, leads to no other folder, and
/// is short enough for every file system. An ordinary name comes back unchanged.
QString safeFileName(const QString& name);

}  // namespace qoru
