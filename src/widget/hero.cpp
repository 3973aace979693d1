#include "widget/hero.h"

#include <QMultiHash>
#include <QQuickWindow>

#include "widget/route_view.h"

namespace qoru {
namespace {

QMultiHash<QString, Hero*>& heroes() {
    static QMultiHash<QString, Hero*> byTag;
    return byTag;
}

/// The outermost one, because tabs are pages inside a page.
const RouteView* pageOf(const QQuickItem* item) {
    const RouteView* page = nullptr;
    for (; item; item = item->parentItem()) {
        if (const auto* const view = qobject_cast<const RouteView*>(item)) page = view;
    }
    return page;
}

QRectF sceneRect(const QQuickItem& item) {
    return item.mapRectToScene(item.boundingRect());
}

QRectF between(const QRectF& from, const QRectF& to, qreal t) {
    return {from.topLeft() * (1 - t) + to.topLeft() * t, from.size() * (1 - t) + to.size() * t};
}

}  // namespace

Hero::~Hero() {
    heroes().remove(tag_, this);
    if (origin_ && origin_->content_) origin_->content_->setOpacity(1);
}

void Hero::setTag(const QString& tag) {
    if (tag == tag_) return;
    heroes().remove(std::exchange(tag_, tag), this);
    if (!tag.isEmpty()) heroes().insert(tag, this);
    appear();
    emit tagChanged();
}

void Hero::setContent(QQuickItem* content) {
    if (content == content_) return;
    content_ = content;
    land();
    emit contentChanged();
}

void Hero::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (content_ && !flight_) content_->setSize(size());
}

void Hero::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    if (change == ItemVisibleHasChanged) appear();
}

/// Which page the hero belongs to is settled only by the time of the polish.
void Hero::appear() {
    if (isVisible() && heroes().count(tag_) > 1) polish();
}

void Hero::updatePolish() {
    const RouteView* const page = pageOf(this);
    if (!page || !content_ || !isVisible() || flight_) return;
    for (Hero* const other : heroes().values(tag_)) {
        const RouteView* const otherPage = pageOf(other);
        const bool isNeighbour = otherPage && otherPage != page && otherPage->parentItem() == page->parentItem();
        if (isNeighbour && other->isVisible() && other->content_ && other->origin_ != this) {
            flyFrom(*other);
            return;
        }
    }
}

void Hero::flyFrom(Hero& origin) {
    origin_ = &origin;
    origin.content_->setOpacity(0);
    content_->setParentItem(window()->contentItem());

    // The hero's own place moves with its page, so it is looked up at every step.
    const auto step = [this, from = sceneRect(origin)](const QVariant& progress) {
        const QRectF place = between(from, sceneRect(*this), progress.toReal());
        content_->setPosition(place.topLeft());
        content_->setSize(place.size());
    };
    flight_ = new QVariantAnimation(this);
    flight_->setStartValue(0.0);
    flight_->setEndValue(1.0);
    flight_->setDuration(duration_);
    flight_->setEasingCurve(QEasingCurve::OutCubic);
    connect(flight_, &QVariantAnimation::valueChanged, content_, step);
    connect(flight_, &QVariantAnimation::finished, this, &Hero::land);
    step(0.0);
    flight_->start(QAbstractAnimation::DeleteWhenStopped);
    emit flyingChanged();
}

void Hero::land() {
    if (origin_ && origin_->content_) origin_->content_->setOpacity(1);
    origin_.clear();
    if (flight_) {
        flight_.clear();
        emit flyingChanged();
    }
    if (!content_) return;
    content_->setParentItem(this);
    content_->setPosition({});
    content_->setSize(size());
}

}  // namespace qoru
