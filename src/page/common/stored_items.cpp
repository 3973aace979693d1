#include "page/common/stored_items.h"

#include <QJSEngine>
#include <QPointer>

#include "database/data_base_utils.h"
#include "model/library_items.h"
#include "utils/utils.h"

namespace qoru {

StoredItems::StoredItems() {
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

template <typename Record>
void StoredItems::follow(Collection<Record> collection) {
    collection.watch(this, [this, collection] {
        outdated_ = true;
        if (!reading_) reload([collection] { return read(collection); });
    });
}

template void StoredItems::follow(Collection<FavoriteItem>);
template void StoredItems::follow(Collection<HistoryItem>);

template <typename Record>
StoredItems::Snapshot StoredItems::read(Collection<Record> collection) {
    Snapshot snapshot;
    for (const qint64 id : collection.ids()) {
        try {
            std::optional<SearchItem> item = collection.get(id).value_or(Record()).searchItem;
            if (item) snapshot.items.push_back({std::make_shared<SearchItem>(std::move(*item))});
        } catch (const Error& error) {
            snapshot.failure = errorText(error);
        }
    }
    return snapshot;
}

QCoro::Task<> StoredItems::reload(std::function<Snapshot()> read) {
    const QPointer alive(this);
    reading_ = true;
    while (std::exchange(outdated_, false)) {
        Snapshot snapshot;
        try {
            snapshot = co_await DataBaseUtils::database().afterWrites(read);
        } catch (const std::exception& error) {
            snapshot.failure = errorText(error);
        }
        if (!alive) co_return;
        // Without items, the page shows the failure in their place.
        if (!snapshot.items.empty() && !snapshot.failure.isEmpty() && snapshot.failure != snapshot_.failure) {
            Utils::toast(u"错误!"_s + snapshot.failure);
        }
        snapshot_ = std::move(snapshot);
        loaded_ = true;
        emit changed();
    }
    reading_ = false;
}

}  // namespace qoru
