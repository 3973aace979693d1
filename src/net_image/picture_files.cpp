/*
 * Stores each picture under a hash of its URL, so the path can be worked out from the URL alone
 * and no index has to be kept in step. Reading a file renews its access time, and writing one ends
 * in a trim that evicts by that same time, so pictures in use outlive forgotten ones.
 */
#include "net_image/picture_files.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <vector>

#include "platform/directories.h"
#include "utils/error.h"
#include "utils/files.h"
#include "utils/text.h"

namespace qoru {
namespace {

constexpr qint64 kFreshSeconds = 30 * 24 * 60 * 60;
constexpr qint64 kMaxFolderBytes = 512 << 20;

}  // namespace

PictureFiles::PictureFiles(QString name, int maxCount) : name_(std::move(name)), maxCount_(maxCount) {}

std::optional<PictureFiles::File> PictureFiles::read(const QString& url) const {
    QFile file(pathOf(url));
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // One check covers a file that would not open and a read that broke off. An empty file passes,
    // with empty bytes.
    if (file.error() != QFile::NoError) return std::nullopt;

    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Set by hand, as many systems record reads late or not at all. It needs the file open, and
    // its failure does not cost the caller the picture.
    file.setFileTime(now, QFile::FileAccessTime);
    return File{bytes, file.fileTime(QFile::FileModificationTime).secsTo(now) > kFreshSeconds};
}

void PictureFiles::write(const QString& url, const QByteArray& bytes) const {
    writeFile(pathOf(url), bytes);
    trim();
}

void PictureFiles::remove(const QString& url) const {
    QFile::remove(pathOf(url));
}

void PictureFiles::clear() const {
    // A folder that does not exist counts as removed, so clearing twice is no error.
    if (!QDir(folder()).removeRecursively()) throw FileError(u"无法删除 "_s + folder());
}

QString PictureFiles::folder() const {
    return temporaryDirectory() + u'/' + name_;
}

QString PictureFiles::pathOf(const QString& url) const {
    const QByteArray hash = QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256);
    return folder() + u'/' + QString::fromLatin1(hash.toHex());
}

void PictureFiles::trim() const {
    const QFileInfoList files = QDir(folder()).entryInfoList(QDir::Files, QDir::Unsorted);
    qint64 bytes = 0;
    for (const QFileInfo& file : files) bytes += file.size();
    qsizetype count = files.size();
    const auto fits = [&] { return count <= maxCount_ && bytes <= kMaxFolderBytes; };
    if (fits()) return;

    std::vector<std::pair<qint64, const QFileInfo*>> byUse;
    for (const QFileInfo& file : files) byUse.emplace_back(file.lastRead().toMSecsSinceEpoch(), &file);
    std::sort(byUse.begin(), byUse.end());
    // With a limit of 200 and 201 files, only the first goes. A file that cannot be deleted is
    // still counted as gone, so the loop always moves on; the next write lists the folder afresh.
    for (auto oldest = byUse.begin(); !fits(); ++oldest, --count) {
        bytes -= oldest->second->size();
        QFile::remove(oldest->second->filePath());
    }
}

}  // namespace qoru
