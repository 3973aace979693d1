#pragma once

#include <QByteArray>
#include <QList>

#include <functional>
#include <optional>

#include "page/local_improt/book_chapter.h"

namespace qoru {

struct EpubBook {
    QList<BookChapter> chapters;
    QList<QByteArray> pictures;      ///< Those that the chapters show, and the cover, each once.
    std::optional<qsizetype> cover;  ///< Its place in `pictures`.
};

/// A chapter for each entry of an EPUB's contents, depth first. Its text runs from the entry's target to
/// the next target in reading order, so none is lost or repeated; text before the first target is a
/// chapter named `bookName`. An entry with nothing but its heading, such as a part that links the file of
/// its first chapter, is no chapter of its own: its title joins the next one's. A document that the book
/// lacks or cannot unpack leaves a line that says so. The chapters name picture n of the book by
/// `pictureUrl`(n); a picture that the book lacks or cannot give keeps its address, and shows as missing.
/// Throws Error when the file cannot be read, none of its documents can, or it holds no text.
EpubBook parseEpub(const QString& path, const QString& bookName,
                   const std::function<QString(qsizetype picture)>& pictureUrl);

}  // namespace qoru
