/*
 * Finds a place for a toast that avoids a dialog's panel and the items marked to be kept clear.
 * Instances attached to an item register it as a keeper; those without one are placements, told
 * through the shared revision when a keeper changes. The first place() gathers the rectangles in
 * the overlay's coordinates, and the second works on plain geometry, cutting them out of the area
 * and falling back step by step when no room is left.
 */
#include "widget/toast_placement.h"

#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qoru {
namespace {

/// The overlays' placements, which follow the kept items, and the attached ones that keep them.
std::vector<ToastPlacement*>& placements() {
    static std::vector<ToastPlacement*> all;
    return all;
}

std::vector<ToastPlacement*>& keepers() {
    static std::vector<ToastPlacement*> all;
    return all;
}

int& revisionCount() {
    static int count = 0;
    return count;
}

void moved() {
    // Raised before the signals, so a listener that reads revision() gets the new number.
    ++revisionCount();
    for (ToastPlacement* const placement : placements()) emit placement->revisionChanged();
}

/// What is left of the rooms once `taken` is taken: of each it meets, the bands above, below and beside it.
QList<QRectF> without(const QList<QRectF>& rooms, const QRectF& taken) {
    QList<QRectF> left;
    for (const QRectF& room : rooms) {
        if (!room.intersects(taken)) {
            left.append(room);
            continue;
        }
        // The bands overlap at the corners on purpose, so that each is as large as it can be.
        // Taking the middle 20 by 20 out of a room of 100 by 100 leaves two bands of 100 by 40 and
        // two of 40 by 100.
        const QRectF bands[] = {
            {room.left(), room.top(), room.width(), taken.top() - room.top()},
            {room.left(), taken.bottom(), room.width(), room.bottom() - taken.bottom()},
            {room.left(), room.top(), taken.left() - room.left(), room.height()},
            {taken.right(), room.top(), room.right() - taken.right(), room.height()},
        };
        for (const QRectF& band : bands) {
            // Where the taken part reaches the room's edge or passes it, the band there has no
            // size and is dropped.
            if (band.width() > 0 && band.height() > 0) left.append(band);
        }
    }
    return left;
}

}  // namespace

ToastPlacement::ToastPlacement(QObject* parent) : QObject(parent), item_(qobject_cast<QQuickItem*>(parent)) {
    if (!item_) placements().push_back(this);
}

ToastPlacement::~ToastPlacement() {
    // Removed first, so that moved() does not signal an object that is being destroyed.
    std::erase(placements(), this);
    if (std::erase(keepers(), this) > 0) moved();
}

ToastPlacement* ToastPlacement::qmlAttachedProperties(QObject* object) {
    return new ToastPlacement(object);
}

void ToastPlacement::setKeepClear(bool keep) {
    if (keep == keepClear_ || !item_) return;
    keepClear_ = keep;
    if (keep) {
        keepers().push_back(this);
        for (const auto change : {&QQuickItem::visibleChanged, &QQuickItem::xChanged, &QQuickItem::yChanged,
                                  &QQuickItem::widthChanged, &QQuickItem::heightChanged}) {
            connect(item_, change, this, &moved);
        }
    } else {
        std::erase(keepers(), this);
        // Cuts the five connections made above; otherwise the item would go on raising the
        // revision.
        item_->disconnect(this);
    }
    moved();
    emit keepClearChanged();
}

int ToastPlacement::revision() const {
    return revisionCount();
}

QPointF ToastPlacement::place(QQuickItem* overlay, QSizeF size, QQuickItem* panel) const {
    if (!overlay) return {};
    const QRectF area(0, 0, overlay->width(), overlay->height());
    QList<QRectF> kept;
    for (const ToastPlacement* const keeper : keepers()) {
        const QQuickItem* const item = keeper->item_;
        if (!item || item->window() != overlay->window() || !item->isVisible()) continue;
        // Clipped to the overlay, so an item that lies wholly outside it takes no room.
        const QRectF bounds = overlay->mapRectFromItem(item, item->boundingRect()).intersected(area);
        if (!bounds.isEmpty()) kept.append(bounds);
    }
    std::optional<QRectF> panelBounds;
    if (panel) panelBounds = overlay->mapRectFromItem(panel, panel->boundingRect());
    return place(size, area, panelBounds, kept, 8);
}

QPointF ToastPlacement::place(QSizeF size, QRectF area, std::optional<QRectF> panel, const QList<QRectF>& kept,
                              qreal gap) {
    const auto centred = [&](const QRectF& room) {
        return QPointF(std::round(room.center().x() - size.width() / 2),
                       std::round(room.center().y() - size.height() / 2));
    };
    const auto coversKept = [&](const QRectF& room) {
        const QRectF box(centred(room), size);
        return std::ranges::any_of(kept, [&](const QRectF& item) { return item.intersects(box); });
    };
    // The largest room that holds the box with the gap all round.
    const auto best = [&](const QList<QRectF>& rooms) -> std::optional<QRectF> {
        std::optional<QRectF> found;
        for (const QRectF& room : rooms) {
            // With a gap of 8, a box of 200 by 40 needs a room of at least 216 by 56.
            const bool fits = room.width() >= size.width() + 2 * gap && room.height() >= size.height() + 2 * gap;
            const qreal extent = room.width() * room.height();
            // Only a strictly larger room replaces the one found, so the earlier of two equals
            // wins; without() lists the band above first.
            if (fits && (!found || extent > found->width() * found->height())) found = room;
        }
        return found;
    };
    const auto withoutKept = [&](QList<QRectF> rooms) {
        for (const QRectF& item : kept) rooms = without(rooms, item);
        return rooms;
    };

    // First choice: clear of panel and kept items. In 400 by 800 with a panel from (40, 250) to
    // (360, 550), the bands above and below are equal, the sides are too narrow, and a box of 200
    // by 40 goes above, at (100, 105).
    if (const auto room = best(withoutKept(panel ? without({area}, *panel) : QList{area}))) return centred(*room);
    // Only a tall dialog reaches the top, and never with its buttons.
    const QRectF top(area.left(), area.top(), area.width(), size.height() + 2 * gap);
    // The strip is just the box and its gaps high, so the box sits one gap below the top edge,
    // even over the panel.
    if (panel && !coversKept(top)) return centred(top);
    // A kept item is in the way at the top, so any room clear of the kept items will do, over the
    // panel if need be.
    if (const auto room = best(withoutKept({area}))) return centred(*room);
    // Nothing fits, so the toast covers something: at the top over a panel, else in the middle.
    return centred(panel ? top : area);
}

}  // namespace qoru
