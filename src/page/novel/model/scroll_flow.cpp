/*
 * Scrolls through the book as one tall column of chapters, with offset_ as the point of the column
 * that stands at the top of the view. updateSpans starts a column from one chapter, getContent
 * adds the next below it and prependChapter the previous above it. Scrolling by the user comes in
 * through setOffset and taps through an animation; both end in moveTo, which stores the reading
 * position and renews the pages offered for drawing. Replacing the column or adding above it runs
 * under restoring_, which turns moveTo off, so that it does not count as reading.
 */
#include "page/novel/model/scroll_flow.h"

#include <QPointer>
#include <QScopeGuard>
#include <QScopedValueRollback>

#include <algorithm>

#include "utils/log.h"
#include "utils/text.h"
#include "utils/utils.h"

namespace qoru {
namespace {

constexpr double kSpaceAfterChapter = 160;
/// A tap scrolls by the view's height less this, so that the last lines are seen again.
constexpr double kStepOverlap = 100;
constexpr double kStopBeforeEnd = 40;
constexpr double kStopBeforeStart = 1;
constexpr int kStepMilliseconds = 400;
constexpr std::chrono::milliseconds kScrollingLingers{200};

}  // namespace

// Rounded up, so that the top of each later chapter, a sum of such heights and kSpaceAfterChapter,
// is a whole number.
double SpanGroupList::textHeight() const {
    return std::ceil(spans->columnHeight());
}

double SpanGroupList::height() const {
    return textHeight() + kSpaceAfterChapter;
}

// Zero for a chapter that fits the view, which then has its start and its end in sight at once.
double SpanGroupList::scrollExtent() const {
    return std::max(0.0, textHeight() - spans->textArea.height());
}

// With a height of 2000, an offset 500 below the top gives 2500, and offsetOf turns that back into
// 500. The result stops one short of kWholeChapter, since offsetOf takes that value for the end of
// the text and would move the view.
qint64 SpanGroupList::contentIndexAt(double offset) const {
    const double share = (offset - top) / height();
    return std::clamp<qint64>(std::llround(share * kWholeChapter), 0, kWholeChapter - 1);
}

double SpanGroupList::offsetOf(qint64 contentIndex) const {
    if (contentIndex <= kChapterStart) return top;
    if (contentIndex >= kWholeChapter) return top + scrollExtent();
    return top + std::round(double(contentIndex) * height() / kWholeChapter);
}

ScrollFlow::ScrollFlow(OpenBook& book, Typesetter& typesetter)
    : book_(book),
      typesetter_(typesetter),
      nearPages_({
          {"page", [](const NearPage& near) { return QVariant::fromValue(near.page); }},
          {"columnY", &NearPage::columnY},
          {"columnEnd",
           [](const NearPage& near) { return near.columnY + near.page.spans->pages[near.page.index].height; }},
      }),
      refresher_([this] { return getContent(true); }, [this] { return getContent(false); }) {
    scrolling_.setSingleShot(true);
    scrolling_.setInterval(kScrollingLingers);
    glide_.setDuration(kStepMilliseconds);
    // Setting the ends of the animation can bring a value while it is not running, and that must
    // not move the text. offset_ is set before the view is told, so that setOffset knows the
    // view's answer as this flow's own.
    connect(&glide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        if (glide_.state() != QAbstractAnimation::Running) return;
        moveTo(std::round(value.toDouble()));
        emit offsetWanted(offset_);
    });
}

double ScrollFlow::columnHeight() const {
    // The last chapter's space would part its end from the footer that loads the next.
    return spanGroups_.empty() ? 0 : spanGroups_.back().top + spanGroups_.back().textHeight();
}

// Pulls for the old column are cancelled first, so that a chapter still loading cannot join the
// new one. Null spans leave the column empty, which is how clear works.
void ScrollFlow::updateSpans(Spans spans, std::optional<TextPosition> place) {
    const QScopedValueRollback restoring(restoring_, true);
    pulls_.cancel();
    glide_.stop();
    refresher_.footer()->reset();
    spanGroups_.clear();
    curGroupIndex_ = 0;
    offset_ = 0;
    place_ = place;
    awaitedOffset_.reset();
    if (spans) {
        const SpanGroupList& group = spanGroups_.emplace_back(SpanGroupList{spans});
        // The place can lie below what one chapter lets the view scroll to. With text 1000 high in
        // a view of 800, position 5000 means 580 of 1160, but the column scrolls only 200. It
        // opens at 200, and 580 waits in awaitedOffset_ until getContent has added the next
        // chapter.
        const double wanted = place ? std::round(spans->columnYOf(*place)) : group.offsetOf(book_.durContentIndex());
        offset_ = std::min(wanted, maxScrollExtent());
        // Not from the offset: that is rounded, and opening the book would move it.
        if (place) book_.setContentIndex(group.contentIndexAt(wanted));
        showProgress();
        if (wanted > offset_ && book_.hasChapter(spans->text.index + 1)) {
            awaitedOffset_ = wanted;
            refresher_.load();
        }
    }
    updateNearPages();
    // The new height is announced before the offset, which a view could not reach within the old
    // one.
    emit columnChanged();
    emit offsetWanted(offset_);
}

// The fallback is worked out even when place_ is set, so the flow must hold a chapter whenever
// this is called.
TextPosition ScrollFlow::place() const {
    return place_.value_or(spans()->positionAt(offset_ - spanGroups_[curGroupIndex_].top));
}

std::vector<PlacedPage> ScrollFlow::placedPages() const {
    std::vector<PlacedPage> pages;
    // From the column's coordinates to the view's: a page that begins at 5200 with the offset at
    // 5000 is placed 200 below the top of its text area.
    for (const auto& [page, columnY] : nearPages_.rows()) {
        pages.push_back({page, page.textArea().topLeft() + QPointF(0, columnY - offset_)});
    }
    return pages;
}

void ScrollFlow::tapNextPage() {
    scrollByStep(+1);
}

void ScrollFlow::tapLastPage() {
    scrollByStep(-1);
}

// The end is the text's last line at the bottom of the view, without the space after it. moveTo
// does not scroll the view, so the signal has to follow.
void ScrollFlow::goToChapterEdge(bool end) {
    if (spanGroups_.empty()) return;
    glide_.stop();
    const SpanGroupList& group = spanGroups_[curGroupIndex_];
    moveTo(end ? group.top + group.scrollExtent() : group.top);
    emit offsetWanted(offset_);
}

void ScrollFlow::scrollByStep(int direction) {
    if (spanGroups_.empty()) return;
    // A view 800 high moves by 700. A second tap while gliding from 0 to 700 aims at 1400; a third
    // at offset 300 starts from 1000, not 1400, and aims at 1700.
    const double step = std::max(1.0, typesetter_.viewSize().height() - kStepOverlap);
    const bool gliding = glide_.state() == QAbstractAnimation::Running;
    // Steps add up, but a key that is held down gets no more than one ahead.
    const double from = gliding ? std::clamp(glide_.endValue().toDouble(), offset_ - step, offset_ + step) : offset_;
    double target = from + direction * step;
    // Near the end the step stops a little short and the next chapter is asked for. With an extent
    // of 2000, a step from 1500 ends at 1960, while one from 1990 stays there, because a step
    // forward must not go back.
    if (direction > 0 && target >= maxScrollExtent()) {
        target = std::max(from, maxScrollExtent() - kStopBeforeEnd);
        refresher_.loadOnScroll();
    } else if (target <= 0) {
        target = std::min(from, kStopBeforeStart);
        loadPrevious();
    }
    // A step that joins one under way sets off at full speed; easing in again would make the text
    // falter at each tap.
    glideTo(target, gliding ? QEasingCurve::OutQuad : QEasingCurve::InOutQuad);
}

void ScrollFlow::reveal(int chapter, int paragraph) {
    const auto group =
        std::ranges::find(spanGroups_, chapter, [](const SpanGroupList& g) { return g.spans->text.index; });
    // A paragraph number beyond the chapter's last is ignored.
    if (group == spanGroups_.end() || paragraph >= group->spans->paragraphs.size()) return;
    const double top = group->top + group->spans->columnYOf({paragraph, 0});
    const double bottom = group->top + group->spans->columnEndOf(paragraph);
    if (top >= offset_ && bottom <= offset_ + viewportHeight()) return;
    // A paragraph near the end of the column may not reach the top of the view, as the column
    // scrolls no further than its extent.
    glideTo(std::min(std::round(top), maxScrollExtent()), QEasingCurve::InOutQuad);
}

void ScrollFlow::glideTo(double target, QEasingCurve::Type easing) {
    // Stopped before its ends change, so that the handler in the constructor ignores what this
    // gives. The new glide begins at offset_, where the text is now, and so does not jump.
    glide_.stop();
    glide_.setEasingCurve(easing);
    glide_.setStartValue(offset_);
    glide_.setEndValue(target);
    glide_.start();
}

void ScrollFlow::setOffset(double offset) {
    // A view that reports back the offset this flow asked for ends here, and the step goes on.
    if (offset == offset_) return;
    // Other than by this flow's steps, the view moves because the user moves it: a drag and its rebound, the
    // wheel or a key. A step under way gives way, or its next frames would take the text from under the pointer.
    glide_.stop();
    moveTo(offset);
}

// The one way by which a move counts as the user's. It gives up the place that updateSpans was
// given and any offset still awaited, since from now on the text in sight is what the user chose.
void ScrollFlow::moveTo(double offset) {
    if (restoring_ || spanGroups_.empty() || offset == offset_) return;
    offset_ = offset;
    place_.reset();
    awaitedOffset_.reset();
    scrolling_.start();
    refreshProgress();
    updateNearPages();
}

void ScrollFlow::refreshProgress() {
    // The last chapter that begins at or above the offset. Above the first, as in a rebound, there
    // is none, and the first is taken.
    const auto below = std::ranges::upper_bound(spanGroups_, offset_, {}, &SpanGroupList::top);
    curGroupIndex_ = std::max(0, int(below - spanGroups_.begin()) - 1);
    // The space after a chapter's text belongs to the next: that one's title is in sight, the other's text is not.
    const SpanGroupList& above = spanGroups_[curGroupIndex_];
    // With tops at 0 and 2000 and a first text of 1840, offset 1900 already counts as the second
    // chapter. Its share is negative there, which contentIndexAt raises to 0.
    if (curGroupIndex_ + 1 < int(spanGroups_.size()) && offset_ >= above.top + above.textHeight()) ++curGroupIndex_;
    const SpanGroupList& group = spanGroups_[curGroupIndex_];
    const qint64 contentIndex = group.contentIndexAt(offset_);
    const int chapter = group.spans->text.index;
    // Only a change of chapter goes through updateSearchItem; within the chapter the position
    // alone is stored.
    chapter == book_.durChapterIndex() ? book_.setContentIndex(contentIndex)
                                       : book_.updateSearchItem(chapter, contentIndex);
    showProgress();
}

void ScrollFlow::showProgress() {
    const SpanGroupList& group = spanGroups_[curGroupIndex_];
    // A chapter with nothing to scroll counts as read to the end, which also avoids a division by
    // zero.
    const double share = group.scrollExtent() > 0 ? (offset_ - group.top) / group.scrollExtent() : 1;
    const int percent = int(std::clamp(share, 0.0, 1.0) * 100);
    if (std::exchange(progress_, percent) != percent) emit progressChanged();
}

void ScrollFlow::updateNearPages() {
    std::vector<NearPage> wanted;
    // An empty column skips the loop, so viewportHeight is not asked of a null chapter, and every
    // row is removed below.
    for (const SpanGroupList& group : spanGroups_) {
        // The window reaches one view height above and one below the view, measured from the
        // chapter's top. With offset 5000, view 800 and top 4000 it runs from 200 to 2600.
        const double first = offset_ - viewportHeight() - group.top;
        const double last = first + 3 * viewportHeight();
        if (last < 0 || first > group.height()) continue;
        for (int page = group.spans->pageAt(first); page <= group.spans->pageAt(last); ++page) {
            wanted.push_back({{group.spans, page}, group.top + group.spans->pages[page].top});
        }
    }
    // The pages that stay keep their rows, and so their textures.
    for (int row = nearPages_.size() - 1; row >= 0; --row) {
        const auto isThisRow = [&](const NearPage& near) { return near.page == nearPages_.at(row)->page; };
        if (std::erase_if(wanted, isThisRow) == 0) nearPages_.remove(row);
    }
    // What is left has no row yet. It goes to the end, so rows do not follow the order of the
    // column, and columnY alone tells where a page belongs.
    nearPages_.append(std::move(wanted));
    emit moved();
}

// With isClear the chapter before the current one replaces the column; otherwise the chapter after
// the last one is added to it.
QCoro::Task<LoadResult> ScrollFlow::getContent(bool isClear) {
    if (spanGroups_.empty()) co_return LoadResult::noMore;
    const int index = isClear ? book_.durChapterIndex() - 1 : spanGroups_.back().spans->text.index + 1;
    logLine(u"[getContent] index:%1"_s.arg(index));
    if (!book_.hasChapter(index)) co_return LoadResult::noMore;

    // Taken before the wait, so that it belongs to the column as it is now; updateSpans cancels
    // it.
    const std::stop_token cancel = pulls_.token();
    Spans spans;
    try {
        spans = co_await typesetter_.loadSpans(index, cancel);
    } catch (const CancelledError&) {
        // A pull that was overtaken is no failure to show to the user.
        co_return LoadResult::success;
    }
    // The column was replaced meanwhile, and this chapter does not belong to the new one.
    if (cancel.stop_requested()) co_return LoadResult::success;
    // An empty chapter is shown by its title, and read past as any other.
    if (!spans) {
        Utils::toast(u"加载章节失败：%1"_s.arg(index));
        co_return LoadResult::fail;
    }

    if (isClear) {
        // Stored before updateSpans, which opens the column at the book's stored position.
        book_.updateSearchItem(index, kChapterStart);
        updateSpans(spans, std::nullopt);
    } else {
        spanGroups_.push_back({spans, spanGroups_.back().top + spanGroups_.back().height()});
        updateNearPages();
        emit columnChanged();
        // Any move by the user has cleared this, so the view jumps only if nobody has scrolled
        // since the opening. In the example of 580, a next chapter with text 900 high makes the
        // extent 1260, and the view reaches its place.
        if (const auto wanted = std::exchange(awaitedOffset_, std::nullopt)) {
            const QScopedValueRollback restoring(restoring_, true);
            offset_ = std::min(*wanted, maxScrollExtent());
            showProgress();
            updateNearPages();
            emit offsetWanted(offset_);
        }
    }
    co_return LoadResult::success;
}

void ScrollFlow::loadPrevious() {
    detach(prependChapter());
}

QCoro::Task<> ScrollFlow::prependChapter() {
    // One chapter at a time: repeated calls at the top would otherwise insert the same chapter
    // twice.
    if (spanGroups_.empty() || prepending_) co_return;
    const int index = spanGroups_.front().spans->text.index - 1;
    if (!book_.hasChapter(index)) co_return;
    const QPointer alive(this);
    prepending_ = true;
    // The flow may be gone by the time this task ends, so the guard goes through the QPointer.
    const auto finished = qScopeGuard([alive] {
        if (alive) alive->prepending_ = false;
    });
    const std::stop_token cancel = pulls_.token();
    Spans spans;
    try {
        spans = co_await typesetter_.loadSpans(index, cancel);
    } catch (const CancelledError&) {
        co_return;
    } catch (const std::exception& error) {
        // An error of a load for a column that has been replaced is not worth telling.
        if (!cancel.stop_requested()) Utils::toast(u"加载"_s + Utils::getExceptionMessage(error));
        co_return;
    }
    if (cancel.stop_requested()) co_return;
    if (!spans) {
        Utils::toast(u"加载章节失败：%1"_s.arg(index));
        co_return;
    }

    const SpanGroupList& added = *spanGroups_.insert(spanGroups_.begin(), SpanGroupList{spans});
    // The space after the added chapter counts too. Everything measured in the column moves down
    // by this amount: tops, offsets, the step under way and the rows.
    const double shift = added.height();
    for (auto group = spanGroups_.begin() + 1; group != spanGroups_.end(); ++group) group->top += shift;
    // The current chapter is the same, one index later.
    ++curGroupIndex_;
    if (awaitedOffset_) *awaitedOffset_ += shift;
    // A step under way goes on over the same text.
    if (glide_.state() == QAbstractAnimation::Running) {
        glide_.setStartValue(glide_.startValue().toDouble() + shift);
        glide_.setEndValue(glide_.endValue().toDouble() + shift);
    }
    {
        const QScopedValueRollback restoring(restoring_, true);
        offset_ += shift;
        // updateNearPages knows a row by its page alone and would keep the old columnY, so the
        // rows are moved first.
        for (int row = 0; row < nearPages_.size(); ++row) {
            NearPage near = *nearPages_.at(row);
            near.columnY += shift;
            nearPages_.replace(row, near);
        }
        updateNearPages();
        emit columnChanged();
        emit offsetWanted(offset_);
    }
}

}  // namespace qoru
