#pragma once

#include <QStringList>

#include "utils/zip_archive.h"

namespace qoru {

/// An EPUB 2 or 3 file: its documents and its table of contents. Documents are named by their path in the
/// archive. Nothing outside the archive is ever read, and no declared entity is expanded.
class EpubArchive {
public:
    struct Entry {
        QString title;
        QString document;
        QString anchor;  ///< Empty for the document's start.
    };

    /// Throws Error when the file is unreadable, damaged or encrypted, or unpacks beyond 512 MB.
    explicit EpubArchive(const QString& path);

    /// The spine, and after it the documents that only the contents lead to. Each is there once.
    const QStringList& readingOrder() const { return readingOrder_; }

    /// Depth first, without the entries that have no title or lead to no document.
    const QList<Entry>& contents() const { return contents_; }

    /// Throws FormatError when it is missing or damaged.
    QString text(const QString& document) const;

    /// The path of the cover picture; empty when the book names none that it holds.
    const QString& cover() const { return cover_; }

    bool contains(const QString& path) const { return zip_.contains(path); }

    /// Throws FormatError when it is missing, damaged or larger than any picture should be.
    QByteArray picture(const QString& path) const;

    /// The file that a link in `document` leads to; empty for one that leads outside the book.
    static QString pathOf(const QString& link, const QString& document);

private:
    void readPackage(const QString& package);
    void refuseEncryption() const;

    ZipReader zip_;
    QStringList readingOrder_;
    QList<Entry> contents_;
    QString cover_;
};

}  // namespace qoru
