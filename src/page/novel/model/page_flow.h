#pragma once

#include "page/novel/model/page_ref.h"
#include "page/novel/model/reading_flow.h"
#include "page/novel/model/typesetter.h"

namespace qoru {

/// The page modes' way through the book. On a chapter's first or last page it has the neighbour loaded
/// and paginated, so that crossing into it is a turn like any other.
///
/// It can be given a chapter's first pages before the whole (ChapterLayout::isWhole). Meanwhile the pages
/// beyond them are blank, a turn onto them waits for the whole, and neither the place nor a neighbour is loaded.
class PageFlow : public ReadingFlow {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(int currentPage READ currentPage NOTIFY changed)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY changed)

public:
    enum class Turn { none, forward, back };

    /// A page with what its header and footer say.
    struct Page {
        PageRef content;
        QString chapterTitle;
        QString pageLabel;

        bool operator==(const Page&) const = default;
    };

    PageFlow(OpenBook& book, Typesetter& typesetter) : book_(book), typesetter_(typesetter) {}

    Spans spans() const override { return spans_; }
    void updateSpans(Spans spans, std::optional<TextPosition> place) override;
    void clear() override { updateSpans(nullptr, std::nullopt); }
    TextPosition place() const override;
    std::vector<PlacedPage> placedPages() const override;
    void tapNextPage() override;
    void tapLastPage() override;
    void goToChapterEdge(bool end) override { setCurrentPage(end ? pageCount() - 1 : 0); }
    void reveal(int chapter, int paragraph) override;

    /// From 1.
    int currentPage() const { return currentPage_; }
    int pageCount() const { return spans_ ? spans_->pageCount() : 0; }

    /// `index` counts from 0; one outside the chapter shows the nearest page.
    Q_INVOKABLE void setCurrentPage(int index);

    /// The page shown (0), or the one before (-1) or after it (+1). Nothing beyond the ends of the book;
    /// blank for a chapter or page that is not there yet.
    std::optional<Page> buildPage(int offset) const;

signals:
    /// Any of the three pages. With a `turn`, the user has moved to another.
    void changed(qoru::PageFlow::Turn turn);

    /// A turn leads into a chapter that is not at hand, or that does not exist.
    void chapterWanted(int index, bool lastPage);

private:
    struct Neighbour {
        Spans spans;
        bool loading = false;
    };

    Neighbour& neighbour(int step) { return step < 0 ? up_ : next_; }
    void turn(int step);
    void goToPage(int page, Turn turn);
    void announce(Turn turn);
    void forgetPreloads();
    QCoro::Task<> preload(int step);

    OpenBook& book_;
    Typesetter& typesetter_;
    Spans spans_;
    Neighbour up_;
    Neighbour next_;
    int currentPage_ = 0;
    bool turnWaits_ = false;  ///< For the rest of the chapter.
    std::optional<TextPosition> place_;
    Canceller preloads_;
};

}  // namespace qoru
