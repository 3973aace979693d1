/*
 * Keeps a button in step with the favorite collection and runs the dialog that changes it. The
 * watch on the collection calls readShelf, which signals only when the stored state differs;
 * toggling never sets the flag itself. askAndStore finds the rule, matches the item's type to it,
 * asks, and then stores or removes the favorite.
 */
#include "page/common/favorite_toggle.h"

#include <QJSEngine>
#include <QPointer>

#include "database/favorite_manage.h"
#include "database/item_records.h"
#include "page/common/item_opening.h"
#include "page/common/manage_group_controller.h"
#include "utils/utils.h"
#include "widget/navigator.h"

namespace qoru {

FavoriteToggle::FavoriteToggle(PageController& page, std::shared_ptr<SearchItem> item)
    : page_(page), item_(std::move(item)) {
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    FavoriteManage::collection().watch(this, [this] { readShelf(); });
}

QCoro::Task<> FavoriteToggle::toggleFavorite() {
    try {
        co_await askAndStore();
    } catch (const std::exception& error) {
        Utils::toast(Utils::getExceptionMessage(error));
    }
}

QCoro::Task<> FavoriteToggle::askAndStore() {
    const QPointer alive(this);
    // Held locally, so that the item can still be stored if this object is destroyed during a
    // wait.
    const std::shared_ptr<SearchItem> item = item_;
    const auto rule = co_await findRuleOf(*item);
    if (!rule) co_return Utils::toast(kNoRuleMessage);
    if (item->siteType != rule->siteType) {
        const ItemRecords::Change retype = [type = rule->siteType](SearchItem& target) { target.siteType = type; };
        co_await ItemRecords::update(item, retype);
    }
    // The page may have been closed or covered during the waits above. The order matters: page_ is
    // a plain reference, so alive has to be tested before it is used.
    if (!alive || page_.navigator().top() != &page_) co_return;

    ItemRecords::catchUp(*item);
    auto dialog = std::make_unique<ManageGroupController>(page_.navigator(), *item);
    const auto choice = co_await page_.navigator().push<ManageGroupController::Choice>(std::move(dialog));
    // A dismissed dialog changes nothing, whereas a choice without a group means removal.
    if (!choice) co_return;
    if (choice->group) {
        co_await ItemRecords::addFavorite(item, *choice->group);
    } else {
        co_await ItemRecords::removeFavorite(item);
        if (alive && item->isLocalBook()) page_.close();
    }
}

void FavoriteToggle::readShelf() {
    try {
        const bool stored = FavoriteManage::collection().contains(FavoriteItem::idOf(*item_));
        if (std::exchange(isFavorite_, stored) != stored) emit isFavoriteChanged();
    } catch (const std::exception& error) {
        Utils::toast(Utils::getExceptionMessage(error));
    }
}

}  // namespace qoru
