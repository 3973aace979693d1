#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include "utils/error.h"

QT_FORWARD_DECLARE_CLASS(QFileDevice)

namespace qoru {

enum class FileAccess {
    usual,
    ownerOnly,  ///< For files that can hold cookies or passwords.
};

/// Throws FileError.
QByteArray readFile(const QString& path);

/// For a file that may be anything: a device or a pipe is refused, as it may never end or never answer,
/// and so is a file of more than `maxBytes`. Throws FileError that says which. A missing file passes.
void requireRegularFile(const QString& path, qint64 maxBytes);

/// readFile for a file that may be anything, after requireRegularFile.
QByteArray readRegularFile(const QString& path, qint64 maxBytes);

/// Replaces the file whole, creating its folder when needed. Throws FileError, and an earlier file is
/// then as it was.
void writeFile(const QString& path, QByteArrayView bytes, FileAccess access = FileAccess::usual);

/// Whether the failure of the last call that touched the disk, by its `errno`, was a full disk or quota.
bool isDiskFull(int error);

/// The FileError of a write that failed: "磁盘已满: path" when the disk was full, else "无法写入 path: "
/// and the file's reason. `error` is the `errno` taken right after the failing call.
FileError writeFailure(const QString& path, const QFileDevice& file, int error);

/// Writes all of `bytes` into an open file, such as a QSaveFile being filled. A full disk first takes part
/// of a write without an error, which QFileDevice::write reports as success; this goes on until the disk
/// refuses. False then, and the file's errorString says why.
bool writeWhole(QFileDevice& file, QByteArrayView bytes);

/// A name from outside as one plain file name: it holds no separator, leads to no other folder, and
/// is short enough for every file system. An ordinary name comes back unchanged.
QString safeFileName(const QString& name);

}  // namespace qoru
