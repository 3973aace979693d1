#include "page/home/home_tab_model.h"

#include <algorithm>

#include "page/discover/discover_list_model.h"
#include "page/favorite/favorite_controller.h"
#include "page/home/mine_controller.h"
#include "widget/navigator.h"

namespace qoru {
namespace {

std::vector<HomeTabModel::Tab> homeTabs(Navigator& navigator) {
    return {
        {u"收藏"_s, u"favorite_border"_s, u"favorite"_s, std::make_shared<FavoriteController>(navigator)},
        {u"发现"_s, u"apps"_s, u"dashboard"_s, std::make_shared<DiscoverListModel>(navigator)},
        {u"搜索"_s, u"search"_s, u"search"_s, nullptr, u"/globalSearch"_s},
        {u"我的"_s, u"person_outline"_s, u"person"_s, std::make_shared<MineController>(navigator)},
    };
}

}  // namespace

HomeTabModel::HomeTabModel(Navigator& navigator) : HomeTabModel(navigator, homeTabs(navigator)) {}

HomeTabModel::HomeTabModel(Navigator& navigator, std::vector<Tab> tabs)
    : PageController(navigator, u"Qoru.Home/HomePage"_s),
      tabs_({
          {"label", &Tab::label},
          {"iconName", &Tab::iconName},
          {"selectedIconName", &Tab::selectedIconName},
          {"content", [](const Tab& tab) { return QVariant::fromValue(tab.content.get()); }},
      }) {
    currentIndex_ = int(std::ranges::find_if(tabs, [](const Tab& tab) { return bool(tab.content); }) - tabs.begin());
    tabs_.reset(std::move(tabs));
}

void HomeTabModel::selectIndex(int index) {
    const Tab* const tab = tabs_.at(index);
    if (!tab || index == currentIndex_) return;
    if (!tab->content) return navigator().open(tab->route);
    currentIndex_ = index;
    emit currentIndexChanged();
}

void HomeTabModel::onInit() {
    for (const Tab& tab : tabs_.rows()) {
        if (tab.content) tab.content->onInit();
    }
}

QCoro::Task<> HomeTabModel::onClose() {
    for (const Tab& tab : tabs_.rows()) {
        if (tab.content) co_await tab.content->onClose();
    }
}

}  // namespace qoru
