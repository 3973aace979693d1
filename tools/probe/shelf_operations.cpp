/*
 * Imports a local book file by reading it, storing the result and answering with the stored
 * record.
 */
#include <QFileInfo>

#include "operations.h"
#include "page/local_improt/local_book.h"

namespace qoru::probe {
namespace {

QCoro::Task<Json> importBook(Json request) {
    const QFileInfo file(textArgument(request, "path"));
    // A relative path resolves against the working directory; suffix() is the part after the last
    // dot.
    const LocalBook book = co_await readLocalBook(file.absoluteFilePath(), file.suffix());
    const SearchItem stored = co_await storeLocalBook(book);
    co_return stored.toJson();
}

}  // namespace

void addShelfOperations(Operations& operations) {
    operations[u"importBook"_s] = importBook;
}

}  // namespace qoru::probe
