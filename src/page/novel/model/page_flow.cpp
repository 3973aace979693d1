/*
 * Keeps the current chapter's layout with its two neighbours, and moves a page number that counts
 * from 1 through them. Taps go through `turn`, which stays in the chapter, waits for its remaining
 * pages, swaps in a neighbour or asks for a chapter by signal. Moves end in `announce`, which
 * tells the views and, at a chapter's edge, starts a preload. `updateSpans` replaces the chapter
 * from outside and drops both neighbours.
 */
#include "page/novel/model/page_flow.h"

#include <algorithm>

#include "utils/utils.h"

namespace qoru {

void PageFlow::updateSpans(Spans spans, std::optional<TextPosition> place) {
    // Compared before `spans_` is replaced. A waiting turn survives only if the new layout is of
    // the same chapter; its flag is cleared in any case.
    const int moved = spans && spans_ ? spans->text.index - spans_->text.index : 0;
    const bool turnsOn = std::exchange(turnWaits_, false) && spans && spans_ && moved == 0;
    forgetPreloads();
    up_ = next_ = {};
    spans_ = std::move(spans);
    place_ = place;
    if (!spans_) {
        currentPage_ = 0;
    } else if (place) {
        currentPage_ = spans_->pageOf(*place) + 1;
        if (spans_->isWhole) book_.setContentIndex(currentPage_ * kWholeChapter / pageCount());
    } else {
        // Rounding undoes the truncation in `goToPage`: page 2 of 3 is stored as 6666, which gives
        // 1.9998 and so 2 again. The clamp resolves the markers: `kChapterStart` gives the first
        // page, `kLastPage` the last.
        const qint64 nearest = std::llround(double(book_.durContentIndex() * pageCount()) / kWholeChapter);
        currentPage_ = int(std::clamp<qint64>(nearest, 1, pageCount()));
    }
    announce(moved > 0 ? Turn::forward : moved < 0 ? Turn::back : Turn::none);
    if (turnsOn) turn(+1);
}

TextPosition PageFlow::place() const {
    // The fallback is evaluated even when `place_` is set, so this needs a chapter, and a line on
    // the current page.
    return place_.value_or(spans_->pages[currentPage_ - 1].lines.front().start);
}

std::vector<PlacedPage> PageFlow::placedPages() const {
    if (!spans_) return {};
    return {{{spans_, currentPage_ - 1}, spans_->textArea.topLeft()}};
}

void PageFlow::tapNextPage() {
    turn(+1);
}

void PageFlow::tapLastPage() {
    turn(-1);
}

void PageFlow::setCurrentPage(int index) {
    if (spans_) goToPage(std::clamp(index + 1, 1, pageCount()), Turn::none);
}

void PageFlow::reveal(int chapter, int paragraph) {
    if (!spans_ || spans_->text.index != chapter || paragraph >= spans_->paragraphs.size()) return;
    const int page = spans_->pageOf({paragraph, 0}) + 1;
    // Beyond the first pages of a layout, the page that holds it is not known yet.
    if (!spans_->isWhole && page == pageCount()) return;
    if (page != currentPage_) goToPage(page, page > currentPage_ ? Turn::forward : Turn::back);
}

void PageFlow::turn(int step) {
    const Turn turn = step > 0 ? Turn::forward : Turn::back;
    const int page = currentPage_ + step;
    // Any new turn withdraws a waiting one, so tapping back after a forward tap does not jump
    // ahead later.
    turnWaits_ = false;
    if (page >= 1 && page <= pageCount()) return goToPage(page, turn);
    if (step > 0 && spans_ && !spans_->isWhole) {
        turnWaits_ = true;
        return;
    }

    forgetPreloads();
    if (!neighbour(step).spans) {
        emit chapterWanted(book_.durChapterIndex() + step, step < 0);
        return;
    }
    // Going from chapter 4 to 5, the layout of 5 leaves `next_`, and that of 4 moves into `up_`,
    // so turning back needs no load. `pageCount()` below already counts the new chapter.
    neighbour(-step).spans = std::exchange(spans_, std::exchange(neighbour(step).spans, nullptr));
    currentPage_ = step > 0 ? 1 : pageCount();
    place_.reset();
    book_.updateSearchItem(spans_->text.index, step > 0 ? kChapterStart : kLastPage);
    announce(turn);
}

void PageFlow::goToPage(int page, Turn turn) {
    turnWaits_ = false;
    if (page == currentPage_) return;
    currentPage_ = page;
    // From here on the place is the start of the page shown.
    place_.reset();
    if (spans_->isWhole) book_.setContentIndex(page * kWholeChapter / pageCount());
    announce(turn);
}

void PageFlow::announce(Turn turn) {
    emit changed(turn);
    if (!spans_ || !spans_->isWhole) return;
    // Two separate tests, as a chapter of a single page needs both neighbours.
    if (currentPage_ == pageCount()) detach(preload(+1));
    if (currentPage_ == 1) detach(preload(-1));
}

void PageFlow::forgetPreloads() {
    preloads_.cancel();
    // A cancelled preload returns without resetting its flag, so that is done here.
    up_.loading = next_.loading = false;
}

QCoro::Task<> PageFlow::preload(int step) {
    const int index = spans_->text.index + step;
    if (neighbour(step).spans || neighbour(step).loading || !book_.hasChapter(index)) co_return;
    neighbour(step).loading = true;
    const std::stop_token cancel = preloads_.token();
    Spans spans;
    try {
        spans = co_await typesetter_.loadSpans(index, cancel);
    } catch (const CancelledError&) {
        co_return;
    } catch (const std::exception&) {
        // Told below, like a chapter without content.
    }
    if (cancel.stop_requested()) co_return;
    // This also ends `loading`. After a failure both fields are empty, so a later arrival at this
    // edge tries again.
    neighbour(step) = {spans};
    if (!spans) Utils::toast(u"加载章节失败：%1"_s.arg(index));
    emit changed(Turn::none);
}

std::optional<PageFlow::Page> PageFlow::buildPage(int offset) const {
    if (!spans_) return std::nullopt;
    const int index = currentPage_ - 1 + offset;
    // On page 5 of 5, offset +1 gives index 5 and so the next chapter. While the layout is not
    // whole it stays in this one, as a blank page.
    const int step = index < 0 ? -1 : index < pageCount() || !spans_->isWhole ? 0 : +1;
    const int chapter = spans_->text.index + step;
    if (step != 0 && !book_.hasChapter(chapter)) return std::nullopt;

    PageRef content = index < pageCount() ? PageRef{spans_, index} : PageRef();
    if (step < 0) content = {up_.spans, up_.spans ? up_.spans->pageCount() - 1 : 0};
    if (step > 0) content = {next_.spans, 0};
    // A chapter's first page has its title in the text, so there the header names the book.
    const bool isFirst = content.index == 0 && (content.spans || step > 0);
    const auto title = isFirst ? book_.searchItem()->name : book_.chapter(chapter).name;
    QString label;
    if (content.spans) {
        label = QString::number(content.index + 1);
        // The count is not known before the whole chapter is laid out.
        if (content.spans->isWhole) label += u"/"_s + QString::number(content.spans->pageCount());
    }
    return Page{content, title.value_or(QString()), label};
}

}  // namespace qoru
