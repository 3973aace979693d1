#pragma once

#include <QTimer>
#include <QVariantAnimation>

#include "page/novel/model/page_ref.h"
#include "page/novel/model/reading_flow.h"
#include "page/novel/model/typesetter.h"
#include "widget/list_model.h"
#include "widget/refresh_controller.h"

namespace qoru {

/// One chapter of the scrolling column: its text, and a space that parts it from the next.
struct SpanGroupList {
    Spans spans;
    double top = 0;

    double textHeight() const;
    double height() const;
    /// How far the column scrolls from showing the chapter's start to showing its text's end.
    double scrollExtent() const;

    /// The stored position of a view whose top stands at `offset` in the column: the share of the chapter,
    /// its space included, that lies above, in ten-thousandths. So the same line is at the top again when
    /// it is opened, up to the last, which leaves the view's top in the chapter while the next comes in below.
    qint64 contentIndexAt(double offset) const;
    /// Where in the column the view's top stands for a stored position; also for its markers, and for the
    /// page modes' last page, which show the end of the text at the bottom.
    double offsetOf(qint64 contentIndex) const;
};

/// Scroll mode's way through the book: chapters joined into one column, which grows at its end. The current
/// chapter is the one at the top of the view. Only the pages near the view are offered for drawing.
class ScrollFlow : public ReadingFlow {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    /// Roles: `page`, `columnY` (where it begins) and `columnEnd`.
    Q_PROPERTY(QAbstractListModel* nearPages READ nearPages CONSTANT)
    Q_PROPERTY(qoru::RefreshController* refresher READ refresher CONSTANT)
    Q_PROPERTY(double columnHeight READ columnHeight NOTIFY columnChanged)
    /// Percent of the current chapter's way from its start to its text's end at the bottom of the view.
    Q_PROPERTY(int progress READ progress NOTIFY progressChanged)

public:
    ScrollFlow(OpenBook& book, Typesetter& typesetter);

    Spans spans() const override { return spanGroups_.empty() ? nullptr : spanGroups_[curGroupIndex_].spans; }
    void updateSpans(Spans spans, std::optional<TextPosition> place) override;
    void clear() override { updateSpans(nullptr, std::nullopt); }
    TextPosition place() const override;
    std::vector<PlacedPage> placedPages() const override;
    void tapNextPage() override;
    void tapLastPage() override;
    void goToChapterEdge(bool end) override;
    void reveal(int chapter, int paragraph) override;

    QAbstractListModel* nearPages() { return &nearPages_; }
    RefreshController* refresher() { return &refresher_; }
    double columnHeight() const;
    int progress() const { return progress_; }
    double offset() const { return offset_; }

    /// While the text moves or a step is under way, and for a moment after.
    bool isScrolling() const { return scrolling_.isActive() || glide_.state() == QAbstractAnimation::Running; }

    /// The view has scrolled there. Unless this flow asked it to, a step under way stops.
    Q_INVOKABLE void setOffset(double offset);

    /// Puts the chapter before the first of the column above it, where the wheel or a key goes on into its
    /// end. The text in sight stays where it is.
    Q_INVOKABLE void loadPrevious();

signals:
    void columnChanged();
    void progressChanged();
    /// What `placedPages` gives.
    void moved();

    /// The view is to scroll there.
    void offsetWanted(double offset);

private:
    struct NearPage {
        PageRef page;
        double columnY;
    };

    double viewportHeight() const { return spans()->textArea.height(); }
    double maxScrollExtent() const { return std::max(0.0, columnHeight() - viewportHeight()); }
    void scrollByStep(int direction);
    void glideTo(double target, QEasingCurve::Type easing);
    void moveTo(double offset);
    void refreshProgress();
    void showProgress();
    void updateNearPages();
    QCoro::Task<LoadResult> getContent(bool isClear);
    QCoro::Task<> prependChapter();

    OpenBook& book_;
    Typesetter& typesetter_;
    std::vector<SpanGroupList> spanGroups_;
    int curGroupIndex_ = 0;
    double offset_ = 0;
    int progress_ = 0;
    bool restoring_ = false;  ///< The view's own moves mean nothing while it takes a new column.
    bool prepending_ = false;
    std::optional<TextPosition> place_;
    /// A place further down than the column reaches before the next chapter is added, as a book can be left.
    std::optional<double> awaitedOffset_;
    ListModel<NearPage> nearPages_;
    RefreshController refresher_;
    QVariantAnimation glide_;
    QTimer scrolling_;
    Canceller pulls_;
};

}  // namespace qoru
