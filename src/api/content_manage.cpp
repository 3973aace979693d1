#include "api/content_manage.h"

#include "api/api_from_rule.h"
#include "database/cache_data_item_manage.h"
#include "database/site_rule_manage.h"
#include "utils/cancellation.h"
#include "utils/log.h"
#include "utils/utils.h"

namespace qoru {

namespace {

using Content = std::optional<QStringList>;

constexpr std::chrono::milliseconds kFreshFor = std::chrono::days(30);
constexpr std::chrono::milliseconds kPrefetchDelay{100};
constexpr qint64 kNoChapter = -1;

CacheDataItem entryOf(const SearchItem& item, qint64 chapterIndex) {
    return {.siteId = textOrNull(item.siteId), .searchUrl = textOrNull(item.url), .chapterIndex = chapterIndex};
}

qint64 currentChapter(const SearchItem& item) {
    return item.durChapterIndex.value_or(kNoChapter);
}

/// Stale are old entries, and those of a chapter that the item's list no longer has at that index.
bool isStale(const CacheDataItem& entry, const SearchItem& item) {
    if (item.isLocalBook()) return false;
    if (entry.time <= nowMilliseconds() - kFreshFor.count()) return true;
    if (!entry.chapterName || !item.chapters || entry.chapterIndex >= item.chapters->size()) return false;
    // Sites rename chapters and sign their addresses, so either is enough to know one by.
    const ChapterItem& chapter = item.chapters->at(entry.chapterIndex);
    return entry.chapterName != chapter.name && entry.chapterUrl != chapter.url;
}

Content decoded(const QString& text) {
    return jsonAs<QStringList>(tryJsonDecode(text).value_or(Json()));
}

/// Absent when the entry is missing, stale or damaged.
QCoro::Task<Content> readCache(SearchItem item) {
    const auto entry = co_await CacheDataItemManage::get(entryOf(item, currentChapter(item)).recordId());
    if (!entry || isStale(*entry, item)) co_return Content();
    auto decode = [text = entry->content] { return decoded(text); };
    co_return co_await runInPool(std::move(decode));
}

QCoro::Task<Content> fetchAndStore(SearchItem item, std::stop_token cancel) {
    // An imported book has no site to fetch from: its text is what the import stored.
    if (item.isLocalBook())
        throw MissingBookTextError(u"书库里没有这本书的正文。备份不含本地书籍的正文，需从原文件重新导入"_s);
    CacheDataItem entry = entryOf(item, currentChapter(item));
    const auto rule = co_await SiteRuleManage::findSiteRuleWithId(entry.siteId);
    if (!rule) throw MissingRuleError(u"规则不存在"_s);
    const ChapterItem chapter = item.chapters.value_or(ChapterList()).at(entry.chapterIndex);
    const APIFromRule api(*rule, cancel);
    auto result = co_await api.content(chapter.toJson(false));
    // A chapter without text is kept as such, so that it is not asked for again, but it never takes the
    // place of a copy that has text: a site that shows nothing for a while must not lose the chapter.
    const bool keepsCopy =
        result.data && result.data->isEmpty() && !ContentManage::cachedContent(entry.chapterIndex, item).isEmpty();
    if (result.data && !keepsCopy) {
        entry.time = nowMilliseconds();
        entry.chapterName = chapter.name;
        entry.chapterUrl = chapter.url;
        entry.content = jsonEncode(*result.data);
        detach(CacheDataItemManage::update(entry));
    }
    co_return result.data;
}

/// Only to save time: a chapter that does not come now is fetched when it is read.
QCoro::Task<> prefetchNext(SearchItem item, std::stop_token cancel) {
    item.durChapterIndex = currentChapter(item) + 1;
    if (!item.chapters || *item.durChapterIndex >= item.chapters->size()) co_return;
    try {
        co_await Utils::sleep(kPrefetchDelay, cancel);
        co_await ContentManage::loadContent(item, false, cancel);
    } catch (const CancelledError&) {
    } catch (const std::exception& error) {
        logLine(u"the next chapter was not fetched ahead: "_s + errorText(error));
    }
}

}  // namespace

QCoro::Task<Content> ContentManage::loadContent(SearchItem item, bool loadNext, std::stop_token cancel) {
    Content content = co_await readCache(item);
    throwIfCancelled(cancel);
    if (!content) content = co_await fetchAndStore(item, cancel);
    if (loadNext) detach(prefetchNext(item, cancel));
    co_return content;
}

bool ContentManage::isCacheContent(qint64 chapterIndex, const SearchItem& item) {
    return CacheDataItemManage::collection().contains(entryOf(item, chapterIndex).recordId());
}

QStringList ContentManage::cachedContent(qint64 chapterIndex, const SearchItem& item) {
    const auto entry = CacheDataItemManage::getSync(entryOf(item, chapterIndex).recordId());
    return entry ? decoded(entry->content).value_or(QStringList()) : QStringList();
}

QCoro::Task<> ContentManage::clearContent(SearchItem item) {
    if (!item.isLocalBook()) co_await CacheDataItemManage::remove(entryOf(item, currentChapter(item)).recordId());
}

}  // namespace qoru
