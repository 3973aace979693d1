/*
 * Composes paths below a base directory without creating anything: with the name fonts, the folder
 * is qoru/fonts/ inside the user's documents.
 */
#include "utils/cache_util.h"

#include <QDir>
#include <QStandardPaths>

#include "utils/files.h"
#include "utils/text.h"

namespace qoru {

CacheUtil::CacheUtil(const QString& dirName, bool backup) : dirName_(dirName) {
    if (dirName_.isEmpty()) dirName_ = backup ? u"backup"_s : u"cache"_s;
}

QString CacheUtil::getCacheBasePath() {
    for (const auto location : {QStandardPaths::DocumentsLocation, QStandardPaths::AppDataLocation}) {
        const QString path = QStandardPaths::writableLocation(location);
        // An empty path means that the platform has no such location, so the next one is tried.
        if (!path.isEmpty()) return path;
    }
    return QDir::tempPath();
}

QString CacheUtil::cacheDir() const {
    // The slash at the end lets getFileName simply append the file's name.
    return QDir::toNativeSeparators(QDir(getCacheBasePath()).filePath(u"qoru/"_s + dirName_ + u'/'));
}

QString CacheUtil::getFileName(const QString& name) const {
    return cacheDir() + safeFileName(name);
}

}  // namespace qoru
