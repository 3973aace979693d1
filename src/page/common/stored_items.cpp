/*
 * Turns the changes of a collection into snapshots for the page. The watcher marks the data
 * outdated and starts `reload` unless one is running; `reload` reads until no further change has
 * come in, and emits `changed` after each round.
 */
#include "page/common/stored_items.h"

#include <QJSEngine>
#include <QPointer>

#include "database/data_base_utils.h"
#include "database/repository.h"
#include "model/library_items.h"
#include "utils/utils.h"

namespace qoru {

StoredItems::StoredItems() {
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

template <typename Record>
void StoredItems::follow(Collection<Record> collection) {
    damaged_.take(std::same_as<Record, FavoriteItem> ? u"收藏"_s : u"历史记录"_s, repository::removeDamaged<Record>);
    collection.watch(this, [this, collection] {
        outdated_ = true;
        if (!reading_) reload([collection] { return read(collection); });
    });
}

// The template is defined in this source file, so other files can link only against the records
// instantiated here.
template void StoredItems::follow(Collection<FavoriteItem>);
template void StoredItems::follow(Collection<HistoryItem>);

template <typename Record>
StoredItems::Snapshot StoredItems::read(Collection<Record> collection) {
    Snapshot snapshot;
    ReadableRecords<Record> readable = collection.allReadable();
    for (Record& record : readable.records) {
        // A readable record without an item is left out, and is not counted as damaged.
        if (record.searchItem) snapshot.items.push_back({std::make_shared<SearchItem>(std::move(*record.searchItem))});
    }
    snapshot.damaged = readable.damaged.size();
    return snapshot;
}

QCoro::Task<> StoredItems::reload(std::function<Snapshot()> read) {
    const QPointer alive(this);
    reading_ = true;
    // The flag is cleared before the read, so a change during the read causes another round. Five
    // such changes still cause only one.
    while (std::exchange(outdated_, false)) {
        Snapshot snapshot;
        try {
            snapshot = co_await DataBaseUtils::database().afterWrites(read);
        } catch (const std::exception& error) {
            // The items stay empty then, so a failure also replaces those shown before.
            snapshot.failure = errorText(error);
        }
        // The object may have been destroyed during the wait, so no member may be touched before
        // this check.
        if (!alive) co_return;
        // The page shows the failure in place of the items.
        damaged_.setCount(snapshot.damaged);
        snapshot_ = std::move(snapshot);
        loaded_ = true;
        emit changed();
    }
    reading_ = false;
}

}  // namespace qoru
