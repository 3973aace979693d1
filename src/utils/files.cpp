/*
 * Reads and writes whole files, turning failures into FileError, and makes outside names usable as
 * file names. Bounded reads check the path first, then the bytes they got. Writes go through a
 * QSaveFile, so the target is replaced only by the commit that ends writeFile.
 */
#include "utils/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>

#include "utils/error.h"
#include "utils/text.h"

namespace qoru {
namespace {

/// Leaves room below the usual 255 for the suffix of the temporary file that a write goes through.
constexpr qsizetype kMaxNameBytes = 240;
constexpr qsizetype kMaxExtensionLength = 16;

// Cuts the stem and keeps the extension: 300 letters and ".txt" become 236 letters and ".txt", 240
// bytes. An extension has at most 16 code units, so at most 48 bytes, and the loop cannot empty
// the stem.
QString shortened(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot > 0 && name.size() - dot <= kMaxExtensionLength ? name.mid(dot) : QString();
    QString stem = name.chopped(extension.size()).left(kMaxNameBytes);
    while (stem.back().isHighSurrogate() || (stem + extension).toUtf8().size() > kMaxNameBytes) stem.chop(1);
    return stem + extension;
}

FileError tooLarge(const QString& path, qint64 maxBytes) {
    return FileError(u"无法读取 %1: 文件超过 %2 MB"_s.arg(path).arg(maxBytes >> 20));
}

}  // namespace

QByteArray readFile(const QString& path) {
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (file.error() != QFile::NoError) throw FileError(u"无法读取 %1: %2"_s.arg(path, file.errorString()));
    return bytes;
}

void requireRegularFile(const QString& path, qint64 maxBytes) {
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) throw FileError(u"无法读取 %1: 这不是普通文件"_s.arg(path));
    if (info.size() > maxBytes) throw tooLarge(path, maxBytes);
}

QByteArray readRegularFile(const QString& path, qint64 maxBytes) {
    requireRegularFile(path, maxBytes);
    // The file may have been swapped since it was looked at: what is read stays within the bound.
    QFile file(path);
    // One byte past the bound is enough to tell a file that is too large from one that just fits.
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.read(maxBytes + 1) : QByteArray();
    if (file.error() != QFile::NoError) throw FileError(u"无法读取 %1: %2"_s.arg(path, file.errorString()));
    if (bytes.size() > maxBytes) throw tooLarge(path, maxBytes);
    return bytes;
}

void writeFile(const QString& path, QByteArrayView bytes, FileAccess access) {
    QFileInfo(path).dir().mkpath(u"."_s);
    QSaveFile file(path);
    // Permissions are narrowed before any content is written. The chain stops at the first
    // failure, so none of its later steps runs before errno is read.
    const bool written = file.open(QIODevice::WriteOnly) &&
                         (access == FileAccess::usual || file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)) &&
                         writeWhole(file, bytes) && file.flush() && file.commit();
    if (!written) throw writeFailure(path, file, errno);
}

bool isDiskFull(int error) {
    return error == ENOSPC || error == EDQUOT;
}

FileError writeFailure(const QString& path, const QFileDevice& file, int error) {
    if (isDiskFull(error)) return FileError(u"磁盘已满: "_s + path);
    return FileError(u"无法写入 %1: %2"_s.arg(path, file.errorString()));
}

bool writeWhole(QFileDevice& file, QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        const qint64 written = file.write(bytes.data(), bytes.size());
        // Zero must end the loop too, or it would never finish.
        if (written <= 0) return false;
        bytes = bytes.sliced(written);
    }
    return true;
}

QString safeFileName(const QString& name) {
    // The round trip turns a lone surrogate into "?", which the replacement below makes "_".
    QString safe = QString::fromUtf8(name.toUtf8());
    const auto isReserved = [](QChar c) { return c.unicode() < 0x20 || QStringView(u"/\\:*?\"<>|").contains(c); };
    std::replace_if(safe.begin(), safe.end(), isReserved, u'_');
    // An empty name passes this test as well and becomes "_"; ".." becomes "_..".
    if (safe.count(u'.') == safe.size()) safe.prepend(u'_');
    return safe.toUtf8().size() > kMaxNameBytes ? shortened(safe) : safe;
}

}  // namespace qoru
