#pragma once

#include <QList>

#include "page/local_improt/book_chapter.h"

namespace qoru {

/// A chapter for each entry of an EPUB's contents, depth first. Its text runs from the entry's target to
/// the next target in reading order, so none is lost or repeated; text before the first target is a
/// chapter named `bookName`. Throws Error when the file cannot be read or holds no text.
QList<BookChapter> parseEpub(const QString& path, const QString& bookName);

}  // namespace qoru
