/*
 * Lists the stored text filters and changes them by row. Row methods never touch the list
 * themselves: they write to the database, and the watch set up in `onInit` reads all filters again
 * and sorts them. Adding and editing go through FilterDialogController, which does its own
 * storing.
 */
#include "page/content_filter/content_filter_controller.h"

#include "database/data_base_utils.h"
#include "database/novel_content_fulter_manage.h"
#include "page/content_filter/filter_dialog_controller.h"
#include "utils/clock.h"
#include "utils/toasting_failure.h"
#include "widget/navigator.h"

namespace qoru {
namespace {

using Filter = NovelContentFilter;

std::vector<Filter> sortedFilters(const QList<Filter>& stored) {
    std::vector<Filter> filters(stored.begin(), stored.end());
    std::ranges::stable_sort(filters, {}, [](const Filter& filter) {
        // The negated pin time puts the latest pin first, and unpinned filters count as 0. Pins at
        // 2000 and 1000 and unpinned filters added at 5 and 7 sort as -2000, -1000, (0, 5), (0,
        // 7).
        return std::pair(-filter.topTime.value_or(0), filter.addTime.value_or(0));
    });
    return filters;
}

void store(const Filter& old, const Filter::Changes& changes) {
    detach(toastingFailure(NovelContentFulterManage::replace(old, old.copyWith(old.addTime, changes))));
}

QCoro::Task<> discard(qint64 id) {
    co_await NovelContentFulterManage::remove(id);
}

}  // namespace

// `simplified` is for the rows only: "a", a line break and "b" show as "a b", while the stored
// text keeps its blanks, which matter for matching.
ContentFilterController::ContentFilterController(Navigator& navigator, const RouteArguments& arguments)
    : PageController(navigator, u"Qoru.ContentFilter/NovelContentFilterView"_s),
      offered_(arguments.optional<QString>("filter")),
      filters_({
          {"src", [](const Filter& filter) { return filter.src.value_or(QString()).simplified(); }},
          {"to", [](const Filter& filter) { return filter.to.value_or(QString()).simplified(); }},
          {"enable", [](const Filter& filter) { return filter.enable.value_or(false); }},
          {"pinned", [](const Filter& filter) { return filter.topTime.has_value(); }},
      }),
      damaged_(u"内容过滤规则"_s, NovelContentFulterManage::removeDamaged) {}

void ContentFilterController::onInit() {
    NovelContentFulterManage::collection().watch(this, [this] {
        const ReadableRecords<Filter> readable = NovelContentFulterManage::readable();
        filters_.update(sortedFilters(readable.records));
        damaged_.setCount(readable.damaged.size());
    });
    if (offered_)
        navigator().push(
            std::make_unique<FilterDialogController>(navigator(), Filter{.src = offered_, .enable = true}));
}

// The empty job runs after the writes, so waiting for it holds the closing until they are done.
QCoro::Task<> ContentFilterController::onClose() {
    return DataBaseUtils::database().afterWrites([] {});
}

void ContentFilterController::add() {
    // The new filter has no `addTime` yet; the dialog gives it one on submitting.
    navigator().push(std::make_unique<FilterDialogController>(navigator(), Filter{.enable = true}));
}

void ContentFilterController::edit(int row) {
    // Without a filter at the row nothing happens, here and in the other row methods.
    if (const Filter* const filter = filters_.at(row))
        navigator().push(std::make_unique<FilterDialogController>(navigator(), *filter));
}

void ContentFilterController::toggleEnable(int row) {
    if (const Filter* const filter = filters_.at(row)) {
        // An absent `topTime` means unpinned, as `togglePin` relies on, so the present one is
        // passed along to keep the pin.
        store(*filter, {.enable = !filter->enable.value_or(false), .topTime = filter->topTime});
    }
}

void ContentFilterController::togglePin(int row) {
    if (const Filter* const filter = filters_.at(row)) {
        store(*filter, {.topTime = filter->topTime ? std::nullopt : std::optional(nowMilliseconds())});
    }
}

void ContentFilterController::remove(int row) {
    // Only the id goes into the task, since the list may be updated while the removal waits.
    if (const Filter* const filter = filters_.at(row)) detach(toastingFailure(discard(filter->recordId())));
}

}  // namespace qoru
