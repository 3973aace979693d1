/*
 * Checks favorites for new chapters one at a time, giving each a limited wait. For each id the
 * stored record is read afresh, then the check races against a timer, and whichever ends first
 * lets the loop go on. The check itself finds the rule, fetches the chapters and stores the new
 * ones.
 */
#include "page/favorite/update_check.h"

#include <QTimer>

#include "database/item_records.h"
#include "database/repository.h"
#include "model/library_items.h"
#include "page/common/item_loading.h"
#include "page/common/item_opening.h"

namespace qoru {
namespace {

QCoro::Task<> updateFavoriteItem(SearchItem item, std::stop_token cancel) {
    const auto rule = co_await findRuleOf(item);
    // An item without a rule is skipped quietly, whereas a fetch without a result below is
    // reported as a failure.
    if (!rule) co_return;
    const auto fetched = co_await fetchChapters(*rule, item, cancel);
    if (!fetched) throw Error(u"获取章节为空"_s);
    co_await ItemRecords::storeNewChapters(item, *fetched);
}

// Takes everything by value, since it may still be running after checkWithin() has returned.
QCoro::Task<> check(SearchItem item, std::stop_token cancel, Completer<> ended) {
    try {
        co_await updateFavoriteItem(item, cancel);
    } catch (const std::exception& error) {
        // Once the run is cancelled, errors are neither shown nor logged.
        if (!cancel.stop_requested()) {
            Utils::toast(u"[%1]更新章节失败!"_s.arg(item.name.value_or(QString())));
            logLine(u"error:"_s + errorText(error));
        }
    }
    ended.complete();
}

QCoro::Task<> checkWithin(std::chrono::milliseconds patience, SearchItem item, std::stop_token cancel) {
    // Shared by the timer and the check. With a patience of 30 s and an answer after 45 s, the
    // timer completes it at 30 s and the next favorite begins; the late answer is still stored.
    const Completer<> ended;
    QTimer limit;
    limit.setSingleShot(true);
    limit.callOnTimeout([ended, name = item.name.value_or(QString())] {
        if (!ended.isCompleted()) Utils::toast(name + u" 章节更新超时"_s);
        ended.complete();
    });
    limit.start(patience);
    // Not awaited, as that would hold the caller until the check ends, however long it takes.
    check(item, cancel, ended);
    co_await ended.future();
}

}  // namespace

QCoro::Task<> updateFavorites(QList<qint64> ids, std::stop_token cancel, std::chrono::milliseconds patience) {
    for (const qint64 id : std::as_const(ids)) {
        if (cancel.stop_requested()) break;
        const auto favorite = co_await repository::get<FavoriteItem>(id);
        // A record that has gone becomes an empty favorite, which has no item and so is skipped
        // below.
        const std::optional<SearchItem> item = favorite.value_or(FavoriteItem()).searchItem;
        if (!item || !item->enableUpdate || item->isLocalBook()) continue;
        co_await checkWithin(patience, *item, cancel);
    }
}

}  // namespace qoru
