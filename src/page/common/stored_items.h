#pragma once

#include <QCoro/QCoroTask>

#include "database/collection.h"
#include "page/common/item_list_model.h"
#include "widget/damaged_records.h"

namespace qoru {

/// The items of all favorites or of all history entries, kept current. They are read off the UI thread,
/// and a burst of changes is read once. A damaged record does not hide the others: it is counted in
/// `damaged`, which offers to remove it.
class StoredItems : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(QString failure READ failure NOTIFY changed)
    Q_PROPERTY(qoru::DamagedRecords* damaged READ damaged CONSTANT)

public:
    StoredItems();

    /// Starts reading. Record is FavoriteItem or HistoryItem.
    template <typename Record>
    void follow(Collection<Record> collection);

    /// In the order of their ids. They are for showing: a page that changes an item gets a copy.
    const ItemListModel::Items& items() const { return snapshot_.items; }

    bool isLoaded() const { return loaded_; }

    /// Why the records could not be read at all; empty when they could.
    QString failure() const { return snapshot_.failure; }

    DamagedRecords* damaged() { return &damaged_; }

signals:
    void changed();

private:
    struct Snapshot {
        ItemListModel::Items items;
        QString failure;
        qsizetype damaged = 0;
    };

    template <typename Record>
    static Snapshot read(Collection<Record> collection);
    QCoro::Task<> reload(std::function<Snapshot()> read);

    Snapshot snapshot_;
    DamagedRecords damaged_;
    bool loaded_ = false;
    bool reading_ = false;
    bool outdated_ = false;
};

}  // namespace qoru
