/*
 * Manages the tabs of the home page, some of which show a page in place while others only open a
 * route. Start and close are passed on to each tab that has content, whether it is shown or not.
 */
#include "page/home/home_tab_model.h"

#include <algorithm>

#include "widget/navigator.h"

namespace qoru {

HomeTabModel::HomeTabModel(Navigator& navigator, std::vector<Tab> tabs)
    : PageController(navigator, u"Qoru.Home/HomePage"_s),
      tabs_({
          {"label", &Tab::label},
          {"iconName", &Tab::iconName},
          {"selectedIconName", &Tab::selectedIconName},
          {"content", [](const Tab& tab) { return QVariant::fromValue(tab.content.get()); }},
      }) {
    // Starts on the first tab with content: if tab 0 only has a route and tab 1 has a page, the
    // index is 1. This must be worked out before the tabs are moved away below.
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
        // The pages close one after the other, each awaited before the next.
        if (tab.content) co_await tab.content->onClose();
    }
}

}  // namespace qoru
