#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

namespace qoru {

/// What views know of every ListModel.
class ListModelBase : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    using QAbstractListModel::QAbstractListModel;

signals:
    /// The rows were replaced in place: views go back to the top.
    void restarted();
};

/// Rows of any type as a model for views. A role is a name and a function of the row:
///
///     ListModel<Book> books_{{{"name", &Book::name}, {"unread", [](const Book& b) { return b.read == 0; }}}};
///
/// A controller exposes it as a `QAbstractListModel*` property.
template <typename Row>
class ListModel : public ListModelBase {
public:
    struct Role {
        QByteArray name;
        std::function<QVariant(const Row&)> read;
    };

    explicit ListModel(std::vector<Role> roles) : roles_(std::move(roles)) {}

    const std::vector<Row>& rows() const { return rows_; }
    int size() const { return int(rows_.size()); }

    /// Null when there is no such row: a view's click may come after the rows have changed.
    const Row* at(int row) const { return row >= 0 && row < size() ? &rows_[row] : nullptr; }

    /// Another list: views start again from the top.
    void reset(std::vector<Row> rows) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }

    /// The same list, read again: views keep their place and their delegates.
    void update(std::vector<Row> rows) {
        const int kept = std::min(size(), int(rows.size()));
        remove(kept, size() - kept);
        std::move(rows.begin(), rows.begin() + kept, rows_.begin());
        if (kept > 0) emit dataChanged(index(0), index(kept - 1));
        rows.erase(rows.begin(), rows.begin() + kept);
        append(std::move(rows));
    }

    /// Another list, shown from the top by the delegates that views have already made: rebinding those costs
    /// a fraction of making them again, as `reset` does.
    void restart(std::vector<Row> rows) {
        update(std::move(rows));
        emit restarted();
    }

    void append(std::vector<Row> rows) {
        if (rows.empty()) return;
        beginInsertRows({}, size(), size() + int(rows.size()) - 1);
        std::move(rows.begin(), rows.end(), std::back_inserter(rows_));
        endInsertRows();
    }

    void replace(int row, Row value) {
        rows_.at(row) = std::move(value);
        emit dataChanged(index(row), index(row));
    }

    void remove(int row, int count = 1) {
        if (count <= 0) return;
        beginRemoveRows({}, row, row + count - 1);
        rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
        endRemoveRows();
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : size(); }

    QVariant data(const QModelIndex& index, int role) const override {
        const Row* const row = at(index.row());
        const auto which = size_t(role - Qt::UserRole);
        return row && which < roles_.size() ? roles_[which].read(*row) : QVariant();
    }

    QHash<int, QByteArray> roleNames() const override {
        QHash<int, QByteArray> names;
        for (const Role& role : roles_) names.insert(Qt::UserRole + int(names.size()), role.name);
        return names;
    }

private:
    std::vector<Role> roles_;
    std::vector<Row> rows_;
};

}  // namespace qoru
