#include "page/common/chapter_reader.h"

#include <QJSEngine>
#include <QPointer>

#include "api/content_manage.h"
#include "database/reading_progress.h"
#include "page/common/item_loading.h"
#include "page/common/item_opening.h"
#include "utils/http_error.h"
#include "utils/utils.h"

namespace qoru {
namespace {

QCoro::Task<> fetchChapterList(std::shared_ptr<SearchItem> item, std::stop_token cancel) {
    const auto rule = co_await findRuleOf(*item);
    if (!rule) throw MissingRuleError(kNoRuleMessage);
    if (detailGivesUrl(*rule)) co_await refreshDetail(*rule, item, cancel);
    const bool listed = co_await refreshChapters(*rule, item, cancel);
    if (!listed) throw Error(u"没有找到章节"_s);
}

QCoro::Task<bool> ruleLoadsAhead(SearchItem item) {
    const auto rule = co_await findRuleOf(std::move(item));
    co_return rule.has_value() && rule->contentRule && rule->contentRule->preLoad.value_or(false);
}

/// Whether any other chapter would fail as well just now: the rule is gone, or the site cannot be reached.
bool failsEveryChapter(const std::exception& error) {
    if (dynamic_cast<const MissingRuleError*>(&error)) return true;
    const auto* const failure = dynamic_cast<const HttpError*>(&error);
    return failure && failure->kind() != HttpError::Kind::badResponse && failure->kind() != HttpError::Kind::cancel;
}

}  // namespace

ChapterReader::ChapterReader(std::shared_ptr<SearchItem> item, Kind kind) : item_(std::move(item)), kind_(kind) {
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

void ChapterReader::setPosition(qint64 position) {
    if (isReady()) item_->durContentIndex = position;
}

void ChapterReader::adopt(std::shared_ptr<SearchItem> copy) {
    copy->takeReadingState(*item_);
    if (!copy->chapters || copy->chapters->size() < count()) {
        copy->chapters = item_->chapters;
        copy->chaptersCount = item_->chaptersCount;
    }
    item_ = std::move(copy);
    emit changed();
    if (isLoading()) load(Source::cache);  // The chapter list may be on its way into the other copy.
}

void ChapterReader::open() {
    index_ = int(item_->durChapterIndex.value_or(0));
    startAt_.reset();
    load(Source::cache);
}

void ChapterReader::goTo(int index, std::optional<qint64> position) {
    if (index < 0 || index >= count()) return;
    index_ = index;
    startAt_ = position;
    load(Source::cache);
}

void ChapterReader::previousAt(std::optional<qint64> position) {
    if (!hasPrevious()) return Utils::toast(u"已经是第一章了"_s);
    goTo(index_ - 1, position);
}

void ChapterReader::next() {
    if (!hasNext()) return Utils::toast(u"已经是最后一章了"_s);
    goTo(index_ + 1);
}

void ChapterReader::refresh() {
    load(Source::site);
}

void ChapterReader::fail(const QString& error) {
    failOn(error, true);
}

void ChapterReader::failOn(const QString& error, bool ownFault) {
    canceller_.cancel();
    failedOnItsOwn_ = ownFault;
    setState(State::failed, error);
    emit loadFailed();
}

void ChapterReader::cancel() {
    canceller_.cancel();
    if (isLoading()) setState(State::idle);
}

QCoro::Task<> ChapterReader::save() {
    if (!hasLoaded_) co_return;
    item_->lastReadTime = nowMilliseconds();
    item_->updateFlag = false;
    try {
        co_await saveReadingProgress(*item_, kind_ != Kind::webPages);
    } catch (const std::exception& error) {
        Utils::toast(Utils::getExceptionMessage(error));
    }
}

QCoro::Task<> ChapterReader::load(Source source) {
    canceller_.cancel();
    const std::stop_token cancel = canceller_.token();  // Stopped by the next load, and when this reader goes.
    chapterName_.clear();
    setState(State::loading);
    emit loadStarted();
    try {
        throwIfCancelled(cancel);
        const QStringList content = co_await fetch(source, cancel);
        if (!cancel.stop_requested()) arrive(content);
    } catch (const std::exception& error) {
        if (!cancel.stop_requested()) failOn(Utils::getExceptionMessage(error), !failsEveryChapter(error));
    }
}

QCoro::Task<QStringList> ChapterReader::fetch(Source source, std::stop_token cancel) {
    if (count() == 0) {
        co_await fetchChapterList(item_, cancel);
        throwIfCancelled(cancel);
    }
    nameChapter();

    const Kind kind = kind_;
    SearchItem wanted = *item_;
    wanted.durChapterIndex = index_;
    bool loadNext = true;
    if (kind == Kind::playback) loadNext = co_await ruleLoadsAhead(wanted);
    if (source == Source::site) co_await ContentManage::clearContent(wanted);
    const auto lines = co_await ContentManage::loadContent(wanted, loadNext, cancel);

    QStringList content = lines.value_or(QStringList());
    content.removeIf([](const QString& line) { return QStringView(line).trimmed().isEmpty(); });
    if (content.isEmpty() && kind != Kind::webPages) throw Error(kEmptyChapterMessage);
    co_return content;
}

void ChapterReader::nameChapter() {
    index_ = std::clamp(index_, 0, count() - 1);
    chapterName_ = item_->chapters->at(index_).name.value_or(QString());
    emit changed();
}

void ChapterReader::arrive(const QStringList& content) {
    if (startAt_ || item_->durChapterIndex != index_) item_->durContentIndex = startAt_.value_or(0);
    startAt_.reset();
    item_->durChapterIndex = index_;
    item_->durChapter = chapterName_;
    hasLoaded_ = true;
    const QPointer alive(this);
    setState(State::ready);
    emit loaded(content);
    if (alive && kind_ != Kind::webPages) save();
}

void ChapterReader::setState(State state, const QString& error) {
    state_ = state;
    error_ = error;
    emit changed();
}

}  // namespace qoru
