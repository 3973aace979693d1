#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

struct zip;

// ZIP archives. Every call blocks, so large ones belong on the thread pool.

namespace qoru {

/// No entry is unpacked beyond this, whatever size it declares.
inline constexpr qint64 kMaxZipEntryBytes = 512 << 20;

struct ZipEntry {
    QString name;
    QByteArray content;
};

/// An archive of these entries in this order, deflated, with UTF-8 names. No entries give a valid,
/// empty archive.
QByteArray packZip(const QList<ZipEntry>& entries);

/// An open archive, for one thread at a time.
class ZipReader {
public:
    /// Throws FileError when the file cannot be read, is no archive or is cut short.
    explicit ZipReader(const QString& path);

    /// In the order of the archive.
    QStringList names() const;

    bool contains(const QString& name) const;

    /// Whether all entries together declare more than `limit` bytes. None is ever unpacked beyond its own.
    bool unpacksBeyond(qint64 limit) const;

    /// The content of the entry of exactly that name. Throws FormatError when it is missing, damaged,
    /// encrypted or larger than `limit`.
    QByteArray read(const QString& name, qint64 limit = kMaxZipEntryBytes) const;

private:
    std::unique_ptr<zip, void (*)(zip*)> archive_;
};

}  // namespace qoru
