#pragma once

#include <QCoro/QCoroTask>

#include "model/search_item.h"

namespace qoru {

/// Writes the book as one text file into the download folder, in place of an earlier one, and gives its path.
/// Every chapter has its heading; those in the cache, however old, have their text. Nothing is fetched.
/// Throws when the cache cannot be read or the file cannot be written.
QCoro::Task<QString> exportBook(SearchItem book);

}  // namespace qoru
