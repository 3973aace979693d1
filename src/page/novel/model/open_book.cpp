#include "page/novel/model/open_book.h"

#include <QPointer>

#include <algorithm>

#include "api/api_from_rule.h"
#include "api/content_manage.h"
#include "database/reading_progress.h"
#include "database/site_rule_manage.h"
#include "page/novel/model/picture_sizes.h"
#include "utils/clock.h"
#include "utils/log.h"
#include "utils/utils.h"

namespace qoru {
namespace {

constexpr std::chrono::milliseconds kChaptersRecentFor = std::chrono::hours(12);

QCoro::Task<std::optional<ChapterText>> loadText(SearchItem item, ChapterText text, std::stop_token cancel) {
    item.durChapterIndex = text.index;
    const auto texts = co_await ContentManage::loadContent(item, true, cancel);
    if (!texts) co_return std::nullopt;
    const auto split = [texts] { return splitParagraphs(*texts); };
    text.content = co_await runInPool(split);
    text.pictureSizes = co_await measurePictures(text.content, text.host);
    co_return text;
}

}  // namespace

OpenBook::OpenBook(std::shared_ptr<SearchItem> item) : item_(std::move(item)) {}

ChapterItem OpenBook::chapter(int index) const {
    return hasChapter(index) ? item_->chapters->at(index) : ChapterItem();
}

QCoro::Task<bool> OpenBook::findRule() {
    if (item_->isLocalBook()) {
        siteRule_ = SiteRuleManage::getLocalRule(item_->siteType.value_or(SiteType::novel));
        co_return true;
    }
    const QPointer alive(this);
    const QString siteId = item_->siteId.value_or(QString());
    const auto rule = co_await SiteRuleManage::findSiteRuleWithId(siteId);
    if (!alive || !rule) co_return false;
    siteRule_ = *rule;
    co_return true;
}

bool OpenBook::hasRecentChapters() const {
    const qint64 age = nowMilliseconds() - item_->updateTime.value_or(0);
    return age >= 0 && age < kChaptersRecentFor.count() && item_->chaptersCount > 0 && chaptersCount() > 0;
}

QCoro::Task<bool> OpenBook::initChapter(bool force) {
    const std::stop_token cancel = canceller_.token();
    bool succeeded = true;
    try {
        if (!item_->isLocalBook() && (force || !hasRecentChapters())) co_await fetchChapters();
    } catch (const std::exception& error) {
        if (!cancel.stop_requested()) Utils::toast(u"加载目录"_s + Utils::getExceptionMessage(error));
        succeeded = false;
    }
    if (cancel.stop_requested()) co_return false;
    keepPositionInList();
    emit chaptersChanged();
    co_return succeeded;
}

QCoro::Task<> OpenBook::fetchChapters() {
    const std::stop_token cancel = canceller_.token();
    const APIFromRule api(siteRule_, cancel);
    const Json query = item_->toJsonParse();
    const ChapterResult result = co_await api.chapter(query);
    throwIfCancelled(cancel);
    if (!result.data || result.data->isEmpty()) co_return;
    item_->updateTime = nowMilliseconds();
    item_->chapters = ChapterList(*result.data);
}

void OpenBook::keepPositionInList() {
    item_->chaptersCount = chaptersCount();
    item_->durContentIndex = std::clamp<qint64>(durContentIndex(), 0, kLastPage);
    item_->durChapterIndex = std::max<qint64>(0, item_->durChapterIndex.value_or(0));
    logLine(u"searchItem.durChapterIndex:%1,%2"_s.arg(*item_->durChapterIndex).arg(chaptersCount()));
    // Without a list the position stays, for the day when the site answers again.
    if (chaptersCount() == 0) return;
    item_->durChapterIndex = std::min<qint64>(*item_->durChapterIndex, chaptersCount() - 1);
    item_->durChapter = chapter(durChapterIndex()).name.value_or(QString());
}

QCoro::Task<std::optional<ChapterText>> OpenBook::loadContent(int index) {
    std::erase_if(loads_, [](const auto& load) { return load.second.isCompleted(); });
    const auto [load, isNew] = loads_.try_emplace(index);
    if (isNew) {
        const ChapterText text{
            .index = index, .name = chapter(index).name.value_or(QString()), .host = siteRule_.host.value_or(QString())};
        detach(detail::forwardOutcome(loadText(*item_, text, canceller_.token()), load->second));
    }
    return unlessCancelled(load->second.future(), canceller_.token());
}

void OpenBook::cancelLoads() {
    loads_.clear();
    canceller_.cancel();
}

void OpenBook::updateSearchItem(int index, qint64 contentIndex) {
    item_->durChapter = chapter(index).name.value_or(QString());
    item_->durChapterIndex = index;
    item_->durContentIndex = contentIndex;
    item_->lastReadTime = nowMilliseconds();
    item_->updateFlag = false;
    detach(saveStatusInfo());
    emit chaptersChanged();
}

QCoro::Task<> OpenBook::saveStatusInfo() const {
    return saveReadingProgress(*item_);
}

}  // namespace qoru
