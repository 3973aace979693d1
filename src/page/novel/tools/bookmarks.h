#pragma once

#include <QtQml/qqmlregistration.h>

#include "model/book_mark.h"
#include "utils/async.h"
#include "widget/list_model.h"

namespace qoru {

class NovelPageProvider;

/// The open book's bookmarks, as they are stored.
class Bookmarks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    /// Roles: `desc`, the chapter's name, and `name`.
    Q_PROPERTY(QAbstractListModel* items READ items CONSTANT)

public:
    explicit Bookmarks(NovelPageProvider& reader);

    ListModel<BookMarkItem>* items() { return &items_; }

    /// Asks for a name, and marks the place that is shown now.
    Q_INVOKABLE void addBookmark() { detach(askAndAdd()); }

    /// Marks the place that is shown now. False, after a toast, when the name is taken or storing failed.
    QCoro::Task<bool> addTextBookmark(const QString& text) const;

    Q_INVOKABLE void deleteBookmark(const QString& text) const;

    /// Goes to the bookmark, or to the nearest place that the book has now.
    Q_INVOKABLE void open(int row);

private:
    void getBookmarkList();
    BookMarkItem placeShown() const;
    QCoro::Task<> askAndAdd();
    QCoro::Task<> goTo(BookMarkItem bookmark);

    NovelPageProvider& reader_;
    ListModel<BookMarkItem> items_;
};

}  // namespace qoru
