#pragma once

#include <QAbstractListModel>

#include "page/novel/model/open_book.h"

namespace qoru {

/// The book's chapters for the drawer, with the roles `name` and `cached`. A row is looked up only when a
/// view asks for it, so the length of the book costs nothing.
class ChapterSelectModel : public QAbstractListModel {
public:
    explicit ChapterSelectModel(const OpenBook& book);

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count_; }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void followBook();

    const OpenBook& book_;
    int count_ = 0;
};

}  // namespace qoru
