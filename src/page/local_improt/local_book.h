#pragma once

#include <QCoro/QCoroTask>
#include <QStringList>

#include "model/search_item.h"

namespace qoru {

/// A book from a file, ready for the shelf. Cheap to copy.
struct LocalBook {
    SearchItem item;
    QStringList chunks;          ///< The text of each of the item's chapters.
    QList<QByteArray> pictures;  ///< Those that the chunks and the cover name, each by its place here.
};

/// Reads a "txt" or "epub" file on the thread pool; the extension may be in any case. The book has at least
/// one chapter. Throws Error with the reason when nothing can be imported.
QCoro::Task<LocalBook> readLocalBook(const QString& path, const QString& extension);

/// Stores the chapters and the favorite in one transaction, and gives the favorite's item. A book that is on
/// the shelf already gets the new chapters, and keeps its groups and its reading position.
QCoro::Task<SearchItem> storeLocalBook(const LocalBook& book);

}  // namespace qoru
