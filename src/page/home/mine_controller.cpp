/*
 * Offers the tiles that lead to other pages and runs the clearing of caches. The `clearing_` flag
 * is both what the view shows and the lock against a second run.
 */
#include "page/home/mine_controller.h"

#include <QPointer>

#include "page/home/cache_clearing.h"
#include "utils/utils.h"
#include "widget/navigator.h"

namespace qoru {

MineController::MineController(Navigator& navigator) : PageController(navigator, u"Qoru.Home/MinePage"_s) {
    tiles_.reset({
        {u"管理站点"_s, u"build"_s, u"/manageSite"_s},
        {u"历史记录"_s, u"near_me"_s, u"/history"_s},
        {u"备份管理"_s, u"inbox"_s, u"/backup"_s},
        {u"网络设置"_s, u"auto_fix_high"_s, u"/proxySetting"_s},
        {u"快速分类"_s, u"widgets"_s, u"/category"_s},
    });
}

void MineController::open(int row) {
    if (const Tile* const tile = tiles_.at(row)) navigator().open(tile->route);
}

void MineController::openAbout() {
    navigator().open(u"/about"_s);
}

void MineController::clearCache() {
    // A further call during a run is ignored. The flag is already set when this returns, since the
    // coroutine runs at once up to its first wait.
    if (!clearing_) detach(clear());
}

QCoro::Task<> MineController::clear() {
    const QPointer alive(this);
    setClearing(true);
    try {
        co_await clearCaches();
        Utils::toast(u"清理完成"_s);
    } catch (const std::exception& error) {
        Utils::toast(u"失败!"_s + errorText(error));
    }
    // Reached after success and failure alike, as the error is caught above, so clearing can be
    // started again. The toasts appear even if the page has gone.
    if (alive) setClearing(false);
}

void MineController::setClearing(bool clearing) {
    clearing_ = clearing;
    emit clearingChanged();
}

}  // namespace qoru
