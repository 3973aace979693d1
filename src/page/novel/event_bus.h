#pragma once

#include <QObject>

#include <memory>

#include "model/search_item.h"

namespace qoru {

/// The end of a book's caching run. It names the very item that was cached, not an equal one.
struct ChapterCachedEvent {
    std::shared_ptr<SearchItem> searchItem;
    qsizetype missing = 0;  ///< The chapters that are still not cached.
};

/// Carries events from work that outlives a page to the pages that are open then. For the UI thread.
class EventBus : public QObject {
    Q_OBJECT

public:
    /// Those subscribed at this moment get the event, after the running step has finished.
    void publish(const ChapterCachedEvent& event) { emit published(event, {}); }

    /// Lasts until `context` is gone, or the connection is disconnected.
    QMetaObject::Connection subscribe(const QObject* context, std::function<void(const ChapterCachedEvent&)> listener) {
        return connect(this, &EventBus::published, context, std::move(listener), Qt::QueuedConnection);
    }

signals:
    void published(const qoru::ChapterCachedEvent& event, QPrivateSignal);
};

inline EventBus& eventBus() {
    static EventBus bus;
    return bus;
}

}  // namespace qoru
