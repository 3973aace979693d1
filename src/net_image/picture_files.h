#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace qoru {

/// A folder of downloaded pictures, one file for each URL. The files are their own index: the
/// modification time says when one was fetched, the access time when it was last used.
/// Calls block on the disk and may come from any thread.
class PictureFiles {
public:
    struct File {
        QByteArray bytes;
        bool stale = false;  ///< Fetched more than 30 days ago.
    };

    /// `name` is the folder's, below the temporary directory.
    PictureFiles(QString name, int maxCount);

    std::optional<File> read(const QString& url) const;

    /// Then drops the files that were used longest ago, down to the limits. Throws FileError.
    void write(const QString& url, const QByteArray& bytes) const;

    void remove(const QString& url) const;

    /// Throws FileError.
    void clear() const;

private:
    QString folder() const;
    QString pathOf(const QString& url) const;
    void trim() const;

    QString name_;
    int maxCount_;
};

}  // namespace qoru
