#pragma once

#include <QString>

namespace qoru {

/// One of the program's folders in the user's documents: fonts, background pictures, exports, backups.
/// It only names paths, and any thread may ask it.
class CacheUtil {
public:
    /// The folder `dirName` inside "qoru". Without a name it is "backup" or "cache", by `backup`.
    explicit CacheUtil(const QString& dirName, bool backup = false);

    /// The documents directory, else the application-support directory, else the temporary one.
    static QString getCacheBasePath();

    /// The folder's path, ending with a separator. The folder may not exist yet.
    QString cacheDir() const;

    /// The path of that file in the folder. The name may come from a site: it goes through safeFileName.
    QString getFileName(const QString& name) const;

private:
    QString dirName_;
};

}  // namespace qoru
