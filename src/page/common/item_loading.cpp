/*
 * Fetches an item's detail and chapter list through its rule and merges them into the shared item.
 * isNeedUpdate and checkDetailRule tell whether a request is worth making. The shared item can
 * change while a request is under way, so each refresh copies it first, compares afterwards, and
 * hands the result to ItemRecords only if it still fits.
 */
#include "page/common/item_loading.h"

#include "api/analyzer/api_const.h"
#include "api/api_from_rule.h"
#include "utils/cancellation.h"
#include "utils/utils.h"

namespace qoru {
namespace {

constexpr std::chrono::milliseconds kChaptersFreshFor = std::chrono::hours(12);

// Lets list fields go through the same emptiness test as texts; a missing list, or one of empty
// strings only, becomes an empty text.
std::optional<QString> joined(const std::optional<QStringList>& texts) {
    return texts.value_or(QStringList()).join(QString());
}

// An empty result never erases a value that the item already has.
void takeText(std::optional<QString>& field, const std::optional<QString>& text) {
    if (!Utils::empty(text)) field = text;
}

void takeList(std::optional<QStringList>& field, const std::optional<QString>& text) {
    if (Utils::empty(text)) return;
    field = APIConst::largeSpaceRegExp().split(*text);
    // Splitting leaves empty strings where the text begins or ends with a separator.
    field->removeAll(QString());
}

/// What the user set by hand stays as set.
template <typename Field>
void takeUnlessSetByUser(SearchItem& item, QStringView name, Field& field, const std::optional<QString>& text) {
    if (item.isSetByUser(name)) return;
    // Has to be decided at compile time, because neither helper accepts the other's field type.
    if constexpr (std::is_same_v<Field, std::optional<QStringList>>) {
        takeList(field, text);
    } else {
        takeText(field, text);
    }
}

}  // namespace

bool isNeedUpdate(const SearchItem& item) {
    if (!item.updateTime || !item.chapters || item.chapters->isEmpty()) return true;
    const qint64 now = nowMilliseconds();
    // A list fetched 11 hours ago is kept, and one of exactly 12 hours is due. A stamp in the
    // future, as after the clock was set back, would otherwise count as fresh until that time had
    // passed.
    return *item.updateTime > now || *item.updateTime <= now - kChaptersFreshFor.count();
}

bool checkDetailRule(const SiteRule& rule, const SearchItem& item) {
    if (!rule.detailRule) return false;
    // A field counts only if the rule reads it, the user has not set it and the item still lacks
    // it. The address is the exception below: a rule for it is reason enough, even when the item
    // has one.
    const auto adds = [&item](const std::optional<QString>& fieldRule, QStringView field,
                              const std::optional<QString>& known) {
        return !Utils::empty(fieldRule) && !item.isSetByUser(field) && Utils::empty(known);
    };
    const DetailRule& detail = *rule.detailRule;
    return adds(detail.author, u"author", joined(item.author)) || adds(detail.cover, u"cover", item.cover) ||
           adds(detail.desc, u"description", item.description) || adds(detail.tags, u"tags", joined(item.tags)) ||
           detailGivesUrl(rule);
}

bool detailGivesUrl(const SiteRule& rule) {
    return rule.detailRule && !Utils::empty(rule.detailRule->url);
}

void mergeDetail(SearchItem& item, const DetailItem& detail) {
    takeUnlessSetByUser(item, u"author", item.author, detail.author);
    takeUnlessSetByUser(item, u"tags", item.tags, detail.tags);
    takeUnlessSetByUser(item, u"description", item.description, detail.desc);
    takeUnlessSetByUser(item, u"cover", item.cover, detail.cover);
    // These two are taken whenever they are not empty, with no check for values set by the user.
    takeText(item.lastChapter, detail.chapter);
    takeText(item.url, detail.detailUrl);
}

QCoro::Task<std::optional<FetchedChapters>> fetchChapters(SiteRule rule, SearchItem item, std::stop_token cancel) {
    const APIFromRule api(std::move(rule), cancel);
    ChapterResult result = co_await api.chapter(item.toJsonParse());
    // A result that arrives after the stop is dropped here, before a caller could store it.
    throwIfCancelled(cancel);
    if (!result.data || result.data->isEmpty()) co_return std::nullopt;
    co_return FetchedChapters{std::move(*result.data), result.lastChapterUrl};
}

QCoro::Task<bool> refreshChapters(SiteRule rule, std::shared_ptr<SearchItem> item, std::stop_token cancel) {
    const SearchItem asked = *item;
    // The rule is copied, not moved, because it is needed again if the address has changed.
    const auto fetched = co_await fetchChapters(rule, asked, cancel);
    if (item->siteId != asked.siteId) co_return false;
    // The detail has given the item its real address meanwhile.
    if (item->url != asked.url) co_return co_await refreshChapters(rule, item, cancel);
    // Tested only after the address, so an empty answer from the old address does not end the
    // refresh before the new one is tried.
    if (!fetched) co_return false;
    co_await ItemRecords::storeChapters(item, *fetched);
    co_return true;
}

QCoro::Task<bool> refreshDetail(SiteRule rule, std::shared_ptr<SearchItem> item, std::stop_token cancel) {
    const SearchItem asked = *item;
    const APIFromRule api(std::move(rule), cancel);
    const auto result = co_await api.detail(asked.toJsonParse());
    throwIfCancelled(cancel);
    if (!result.data || !item->isSameItem(asked)) co_return false;
    // The change owns a copy of the detail, so it does not depend on the local result and can be
    // applied to more than one target.
    const ItemRecords::Change merge = [detail = *result.data](SearchItem& target) { mergeDetail(target, detail); };
    co_await ItemRecords::update(item, merge);
    co_return true;
}

}  // namespace qoru
