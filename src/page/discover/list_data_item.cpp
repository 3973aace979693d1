/*
 * Loads one list of a site page by page, and opens the item of a chosen row. The refresh
 * controller calls getListData, which stops the load before it, awaits the fetch and lets show
 * merge the result into the items. The next page number moves on only when a page has been shown,
 * so a failed load is tried again with the same number.
 */
#include "page/discover/list_data_item.h"

#include <QPointer>

#include "model/options.h"
#include "page/common/filter_map.h"
#include "page/common/item_opening.h"
#include "utils/log.h"
#include "utils/utils.h"
#include "widget/navigator.h"

namespace qoru {
namespace {

// Text without a "{" and a later "}" means no filters and is no error. Text that has both must
// parse as JSON.
ListFilters filtersOf(const QString& moreKeys) {
    const qsizetype brace = moreKeys.indexOf(u'{');
    if (brace < 0 || moreKeys.indexOf(u'}', brace) < 0) return {};
    const std::optional<Json> json = tryJsonDecode(moreKeys);
    if (!json) throw FormatError(u"无法处理JSON,请检查MoreKeys"_s);
    return ListFilters::fromJson(*json);
}

// Covers the addresses in their order and nothing else, so a page whose titles alone have changed
// counts as the same page.
qint64 fingerprint(const QList<SearchItem>& page) {
    QString urls;
    for (const SearchItem& item : page) urls += textOrNull(item.url);
    return fastHash(urls);
}

}  // namespace

// A refresh takes the number left in jump_ and empties it, so a jump to 7 loads page 7 once and
// the next refresh loads page 1 again. Loading more while page_ is still 1 replaces the items, as
// there is no earlier page to append to.
ListDataItem::ListDataItem(Navigator& navigator, std::shared_ptr<const SiteRule> siteRule, const SearchRule& listRule,
                           Fetch fetch)
    : navigator_(navigator),
      siteRule_(std::move(siteRule)),
      filters_(filtersOf(listRule.moreKeys.value_or(QString()))),
      displayType_(int(optionAt<DisplayType>(listRule.displayType.value_or(0)))),
      fetch_(std::move(fetch)),
      refreshController_([this] { return getListData(std::exchange(jump_, {}).value_or(1), Placement::replace); },
                         [this] { return getListData(page_, page_ > 1 ? Placement::append : Placement::replace); }) {}

QVariantList ListDataItem::filters() const {
    QVariantList filters;
    for (const RequestFilters& filter : filters_.requestFilters) {
        QVariantList choices;
        for (const Items& choice : filter.items) {
            // The last choice gets no separator: values a, b, c give true, true, false.
            choices.append(QVariantMap{{u"title"_s, textOrNull(choice.title)},
                                       {u"value"_s, choice.value},
                                       {u"separated"_s, choice.value != filter.items.last().value}});
        }
        filters.append(QVariantMap{{u"choices"_s, choices}});
    }
    return filters;
}

QStringList ListDataItem::filterValues() const {
    QStringList values;
    for (const RequestFilters& filter : filters_.requestFilters) values.append(filter.value);
    return values;
}

void ListDataItem::clear() {
    // Cancelled first, so that a load still running cannot put its items back. With page_ at 1,
    // the next page shown replaces the items and renews the hashes.
    canceller_.cancel();
    items_.reset();
    page_ = 1;
    setOutcome(false, {});
}

void ListDataItem::chooseFilter(int filter, const QString& value) {
    if (filter < 0 || filter >= filters_.requestFilters.size()) return;
    filters_.requestFilters[filter].value = value;
    // Should more be loaded before the refresh has shown anything, it then replaces the items of
    // the old filter instead of appending to them.
    page_ = 1;
    emit filterValuesChanged();
    refreshController_.callRefresh();
}

void ListDataItem::jumpTo(const QString& text) {
    // toInt gives 0 for text that is no number, so "abc" is turned down just like "0" and "-3".
    const int page = trim(text).toInt();
    if (page < 1) return Utils::toast(u"请输入大于0的数字"_s);
    jump_ = page;
    refreshController_.callRefresh();
}

void ListDataItem::onOpenContent(int row) {
    detach(open(row, siteRule_->switchLongPressWithList ? Destination::reader : Destination::detail));
}

void ListDataItem::onOpenDetail(int row) {
    detach(open(row, siteRule_->switchLongPressWithList ? Destination::detail : Destination::reader));
}

QCoro::Task<LoadResult> ListDataItem::getListData(qint64 page, Placement placement) {
    canceller_.cancel();
    // Taken after the cancel, which is meant for the previous load and not for this one.
    const std::stop_token cancel = canceller_.token();  // Also stopped when this list is gone.
    setOutcome(false, {});
    logLine(u"[getListData] 正在加载%1页"_s.arg(page));
    try {
        Page loading = fetch_(APIFromRule(*siteRule_, cancel), filterMap(filters_), page);
        RuleResult<QList<SearchItem>> loaded = co_await std::move(loading);
        // The fetch may still return a result after a cancel. This check comes before any member
        // is used, as the list may be gone by then.
        throwIfCancelled(cancel);
        const LoadResult result = show(std::move(loaded.data).value_or(QList<SearchItem>()), page, placement);
        // Judged by the items and not by this page: an empty page 4 behind three full ones does
        // not make the list empty.
        setOutcome(items_.size() == 0, {});
        co_return result;
    } catch (const std::exception& error) {
        // A stopped load ends without a toast and leaves the members alone, since the state now
        // belongs to a newer load or the list no longer exists.
        if (cancel.stop_requested()) co_return LoadResult::fail;
        setOutcome(false, Utils::getExceptionMessage(error));
        Utils::toast(error_);
    }
    co_return LoadResult::fail;
}

LoadResult ListDataItem::show(QList<SearchItem> data, qint64 page, Placement placement) {
    if (data.isEmpty()) {
        // Items loaded with the current filter values stay, while those of other values would no
        // longer fit the choice.
        if (filterValues() != shownFilterValues_) items_.reset();
        return LoadResult::noMore;
    }
    // Many sites answer every page past their end with the last one.
    const qint64 hash = fingerprint(data);
    // If page 5 brings the items of page 4 again, its hash is known: nothing is appended and page_
    // stays 5. A replacing load skips the test, as it may rightly bring the same page.
    if (placement == Placement::append && pageHashes_.contains(hash)) return LoadResult::noMore;

    ItemListModel::Items items = ItemListModel::itemsOf(std::move(data), siteRule_);
    if (placement == Placement::append) {
        items_.append(items);
    } else {
        // Hashes and filter values describe the items on show, so they are renewed together with
        // them.
        pageHashes_.clear();
        shownFilterValues_ = filterValues();
        items_.reset(std::move(items));
    }
    pageHashes_.insert(hash);
    page_ = page + 1;
    return LoadResult::success;
}

void ListDataItem::setOutcome(bool empty, const QString& error) {
    empty_ = empty;
    error_ = error;
    // Also announces loadedPage, so page_ has to be set before this is called.
    emit stateChanged();
}

QCoro::Task<> ListDataItem::open(int row, Destination destination) {
    if (!items_.at(row)) co_return;
    const QPointer alive(this);
    // Shares ownership, so the item outlives a reload of the list during the waits below.
    const std::shared_ptr<SearchItem> item = items_.at(row)->searchItem;
    std::optional<SiteRule> rule = *siteRule_;
    // The detail page may have changed the item's source.
    if (item->siteId != rule->siteId) rule = co_await findRuleOf(*item);
    if (!alive) co_return;
    if (!rule) co_return Utils::toast(kNoRuleMessage);

    if (destination == Destination::reader) {
        co_await openContent(navigator_, *rule, item);
    } else {
        co_await openDetailPage(navigator_, *rule, item);
    }
    // The item is shared with the opened page, which may have changed it.
    if (alive) items_.refresh();
}

}  // namespace qoru
