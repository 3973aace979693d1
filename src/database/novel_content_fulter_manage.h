#pragma once

#include <QCoro/QCoroTask>

#include "database/collection.h"
#include "model/novel_content_filter.h"

namespace qoru {

/// The novel reader's text filters.
class NovelContentFulterManage {
public:
    NovelContentFulterManage() = delete;

    static Collection<NovelContentFilter> collection();

    /// In the order they are applied. A damaged filter is passed over rather than keep every chapter from
    /// being shown.
    static QList<NovelContentFilter> getAllSync();

    /// The same, with the ids of the filters that cannot be read.
    static ReadableRecords<NovelContentFilter> readable();

    /// Removes the filters that cannot be read, and gives how many there were.
    static QCoro::Task<qsizetype> removeDamaged();

    static QCoro::Task<qint64> update(const NovelContentFilter& filter);
    static QCoro::Task<bool> remove(qint64 id);

    /// In one transaction, so a failure leaves the old one. That need not be stored.
    static QCoro::Task<> replace(const NovelContentFilter& old, const NovelContentFilter& edited);
};

}  // namespace qoru
