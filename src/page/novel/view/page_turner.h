#pragma once

#include <QVariantAnimation>

#include <array>

#include "page/novel/view/page_slot.h"
#include "widget/page_curl/book_controller.h"

namespace qoru {

/// Shows the page changes of a PageFlow in the manner of the page mode, and turns drags into turns.
///
/// Three slots hold the page shown and its neighbours. A turn only changes their parts and their poses: the
/// two pages in sight stay in their slots, so neither is drawn again.
class PageTurner : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QList<QObject*> pageSlots READ pageSlots CONSTANT)
    Q_PROPERTY(qoru::BookController* bookController READ bookController CONSTANT)
    /// The slot that lies beneath a curled page, or -1.
    Q_PROPERTY(int slotBeneath READ slotBeneath NOTIFY lookChanged)
    Q_PROPERTY(bool castsShadow READ castsShadow NOTIFY lookChanged)

public:
    /// `closeMenu` is asked before a drag turns a page; when it has closed something, the drag does no more.
    PageTurner(PageFlow& flow, std::function<bool()> closeMenu);

    QList<QObject*> pageSlots() { return {&slots_[0], &slots_[1], &slots_[2]}; }
    BookController* bookController() { return &bookController_; }
    int slotBeneath() const { return slotBeneath_; }
    bool castsShadow() const { return mode_ == PageSwitch::cover; }

    /// That of the current page (0) or of a neighbour (-1, +1).
    PageSlot& slot(int offset) { return slots_[slotIndex(offset)]; }

    /// Whether one page stands alone.
    bool isAtRest() const { return side() == 0 && !isAnimating(); }

    void setViewSize(QSizeF size);

    Q_INVOKABLE void dragStart(QPointF position);
    Q_INVOKABLE void dragUpdate(QPointF position);
    /// In pixels a second.
    Q_INVOKABLE void dragEnd(QPointF velocity);

signals:
    void lookChanged();

private:
    static constexpr int kSlotCount = 3;

    int slotIndex(int offset) const { return (current_ + offset + kSlotCount) % kSlotCount; }
    bool isAnimating() const { return animation_.state() == QAbstractAnimation::Running; }
    int side() const;
    void follow(PageFlow::Turn turn);
    void stop();
    void refresh();
    void pose();
    void animateTo(double position);
    bool dragCommits(double velocity) const;
    void turnPage(int step);

    PageFlow& flow_;
    std::function<bool()> closeMenu_;
    std::array<PageSlot, kSlotCount> slots_;
    BookController bookController_;
    QVariantAnimation animation_;
    PageSwitch mode_ = PageSwitch::none;
    double width_ = 1;
    int current_ = 0;
    int slotBeneath_ = -1;
    double position_ = 0;          ///< From -1, where the page before fills the view, to +1 for the one after.
    std::optional<double> dragX_;  ///< While a drag runs.
    int dragDirection_ = 0;        ///< The side that the drag's first movement went for.
    bool turnDone_ = false;        ///< The change that the flow is about to report has been shown already.
    int leftBehind_ = 0;           ///< The side on which the page just left is still in sight.
};

}  // namespace qoru
