#include "routes.h"

#include "page/backup/backup_controller.h"
#include "page/change_source/change_source_controller.h"
#include "page/detail/detail_controller.h"
#include "page/detail/edit_detail_controller.h"
#include "page/discover/discover_search_controller.h"
#include "page/discover/search_on_site_controller.h"
#include "page/edit_input/edit_rule_input_controller.h"
#include "page/global_search/global_search_controller.h"
#include "page/home/home_tab_model.h"
#include "page/loading/app_loading_controller.h"
#include "page/login/login_controller.h"
#include "page/manga/manga_controller.h"
#include "page/novel/novel_page_provider.h"
#include "page/proxy_setting/proxy_setting_controller.h"
#include "page/rss/rss_controller.h"

namespace qoru {
namespace {

class EmptyController : public PageController {
public:
    explicit EmptyController(Navigator& navigator) : PageController(navigator, u"Qoru.Widget/EmptyPage"_s) {}
};

}  // namespace

std::vector<Route> AppRoutes::getPages() {
    return {
        route<EmptyController>(u"/empty"_s),
        route<HomeTabModel>(u"/home"_s),
        route<AppLoadingController>(u"/appinit"_s),
        route<DiscoverSearchController>(u"/discover"_s),
        route<SearchOnSiteController>(u"/discover/searchOnSite"_s),
        route<BackupController>(u"/backup"_s),
        route<ProxySettingController>(u"/proxySetting"_s),
        route<MangaController>(u"/manga"_s),
        route<RssController>(u"/rss"_s),
        route<LoginController>(u"/login"_s),
        route<DetailController>(u"/detail"_s),
        route<EditDetailController>(u"/detail/edit"_s),
        route<ChangeSourceController>(u"/detail/changeSource"_s),
        route<GlobalSearchController>(u"/globalSearch"_s),
        route<EditRuleInputController>(u"/manageSite/editSite/editInput"_s),
        route<NovelPageProvider>(u"/novel"_s),
    };
}

}  // namespace qoru
