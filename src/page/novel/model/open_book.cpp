/*
 * Joins the shared item, its rule and its chapter list, and loads chapter texts from them.
 * `findRule` comes first, since the list, the addresses and the texts are all taken with
 * `siteRule_`. `loads_` holds the loads under way, and one canceller ends them together with a
 * fetch of the list. Position changes are written into the shared item, then saved without holding
 * up the reader.
 */
#include "page/novel/model/open_book.h"

#include <QPointer>

#include <algorithm>

#include "api/content_manage.h"
#include "api/http/analyze_url.h"
#include "database/reading_progress.h"
#include "page/common/item_loading.h"
#include "page/common/item_opening.h"
#include "page/novel/model/picture_sizes.h"
#include "utils/clock.h"
#include "utils/log.h"
#include "utils/toasting_failure.h"
#include "utils/utils.h"

namespace qoru {
namespace {

QCoro::Task<std::optional<ChapterText>> loadText(SearchItem item, ChapterText text, std::stop_token cancel) {
    // `item` is a copy, so choosing the chapter to load here leaves the reader's own position
    // alone.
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

QString OpenBook::chapterAddress(int index) const {
    return AnalyzeUrl::urlFix(chapter(index).url.value_or(QString()), siteRule_.host.value_or(QString()));
}

QCoro::Task<bool> OpenBook::findRule() {
    const QPointer alive(this);
    const auto rule = co_await findRuleOf(*item_);
    // The object may have gone during the wait, and then `siteRule_` must not be touched.
    if (!alive || !rule) co_return false;
    siteRule_ = *rule;
    co_return true;
}

QCoro::Task<bool> OpenBook::initChapter(bool force) {
    const std::stop_token cancel = canceller_.token();
    bool succeeded = true;
    try {
        if (!item_->isLocalBook() && (force || isNeedUpdate(*item_)))
            co_await refreshChapters(siteRule_, item_, cancel);
    } catch (const std::exception& error) {
        if (!cancel.stop_requested()) Utils::toast(u"加载目录"_s + Utils::getExceptionMessage(error));
        succeeded = false;
    }
    // The token is held by the coroutine itself, so it can be asked even when the object has gone;
    // members are used only after this test. A failed fetch goes on, as the stored list still
    // needs its position checked.
    if (cancel.stop_requested()) co_return false;
    keepPositionInList();
    emit chaptersChanged();
    co_return succeeded;
}

void OpenBook::keepPositionInList() {
    item_->chaptersCount = chaptersCount();
    item_->durContentIndex = std::clamp<qint64>(durContentIndex(), 0, kLastPage);
    item_->durChapterIndex = std::max<qint64>(0, item_->durChapterIndex.value_or(0));
    logLine(u"searchItem.durChapterIndex:%1,%2"_s.arg(*item_->durChapterIndex).arg(chaptersCount()));
    // Without a list the position stays, for the day when the site answers again.
    if (chaptersCount() == 0) return;
    // The list may have become shorter: with 40 chapters, a stored index of 45 becomes 39.
    item_->durChapterIndex = std::min<qint64>(*item_->durChapterIndex, chaptersCount() - 1);
    item_->durChapter = chapter(durChapterIndex()).name.value_or(QString());
}

QCoro::Task<std::optional<ChapterText>> OpenBook::loadContent(int index) {
    // Finished loads go before the lookup. Otherwise `try_emplace` would find the old entry, and a
    // chapter that failed once would give that failure again instead of being loaded anew.
    std::erase_if(loads_, [](const auto& load) { return load.second.isCompleted(); });
    const auto [load, isNew] = loads_.try_emplace(index);
    if (isNew) {
        const ChapterText text{.index = index,
                               .name = chapter(index).name.value_or(QString()),
                               .host = siteRule_.host.value_or(QString())};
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
    // Entering a chapter also counts as having seen the update, so the mark is saved together with
    // the position.
    item_->updateFlag = false;
    saveInBackground();
    emit chaptersChanged();
}

void OpenBook::markUpdateSeen() {
    // The exchange clears the mark and tells whether it was set, so nothing is written when it was
    // not.
    if (std::exchange(item_->updateFlag, false)) saveInBackground();
}

QCoro::Task<> OpenBook::saveStatusInfo() const {
    return saveReadingProgress(*item_);
}

void OpenBook::saveInBackground() const {
    detach(toastingFailure(saveStatusInfo()));
}

}  // namespace qoru
