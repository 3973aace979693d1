/*
 * Builds the table that maps page names to the controllers behind them. An entry made with route
 * names just a controller class, while /home goes through a function of its own, because its
 * controller needs the tabs built first. The table is flat: /detail/edit is a full name of its own
 * and takes nothing from /detail. Names are plain strings, so the compiler does not notice when
 * one used elsewhere no longer matches.
 */
#include "routes.h"

#include "page/about/about_controller.h"
#include "page/audio/audio_page_controller.h"
#include "page/backup/backup_controller.h"
#include "page/category/ksfenlei_controller.h"
#include "page/change_source/change_source_controller.h"
#include "page/content_filter/content_filter_controller.h"
#include "page/debug_site/debug_log_controller.h"
#include "page/debug_site/debug_site_rule_model.h"
#include "page/detail/detail_controller.h"
#include "page/detail/edit_detail_controller.h"
#include "page/discover/discover_list_model.h"
#include "page/discover/discover_search_controller.h"
#include "page/discover/search_on_site_controller.h"
#include "page/edit_input/edit_rule_input_controller.h"
#include "page/edit_site/edit_discover_controller.h"
#include "page/edit_site/edit_site_controller.h"
#include "page/favorite/favorite_controller.h"
#include "page/favorite/group_list_controller.h"
#include "page/global_search/global_search_controller.h"
#include "page/history/history_controller.h"
#include "page/home/home_tab_model.h"
#include "page/home/mine_controller.h"
#include "page/loading/app_loading_controller.h"
#include "page/local_improt/local_improt_controller.h"
#include "page/login/login_controller.h"
#include "page/manage_site/improt_rule_controller.h"
#include "page/manage_site/manage_site_controller.h"
#include "page/manga/manga_controller.h"
#include "page/novel/novel_page_provider.h"
#include "page/proxy_setting/proxy_setting_controller.h"
#include "page/rss/rss_controller.h"
#include "page/video/video_player_controller.h"

namespace qoru {
namespace {

// A page without state or behaviour of its own: it only hands the base class the name of the QML
// page to show.
class EmptyController : public PageController {
public:
    explicit EmptyController(Navigator& navigator) : PageController(navigator, u"Qoru.Widget/EmptyPage"_s) {}
};

/// The home page holds these pages as its tabs.
std::unique_ptr<PageController> home(Navigator& navigator, const RouteArguments& /*arguments*/) {
    // The tab controllers are made right here, when the home page is opened, and share its
    // navigator. They are held by shared_ptr because a braced list copies its elements into the
    // vector, which a unique_ptr would not allow. The search tab has no controller but the name of
    // a route, which must stay the same as the one listed in getPages.
    std::vector<HomeTabModel::Tab> tabs{
        {u"收藏"_s, u"favorite_border"_s, u"favorite"_s, std::make_shared<FavoriteController>(navigator)},
        {u"发现"_s, u"apps"_s, u"dashboard"_s, std::make_shared<DiscoverListModel>(navigator)},
        {u"搜索"_s, u"search"_s, u"search"_s, nullptr, u"/globalSearch"_s},
        {u"我的"_s, u"person_outline"_s, u"person"_s, std::make_shared<MineController>(navigator)},
    };
    return std::make_unique<HomeTabModel>(navigator, std::move(tabs));
}

}  // namespace

// Builds a new list on each call. The spelling of a name is part of the contract with whoever
// opens the page, odd ones such as /localImprotPage and /improtRule included, so a change here has
// to be made at the callers too.
std::vector<Route> AppRoutes::getPages() {
    return {
        route<EmptyController>(u"/empty"_s),
        Route{u"/home"_s, home},
        route<AboutController>(u"/about"_s),
        route<AppLoadingController>(u"/appinit"_s),
        route<DiscoverSearchController>(u"/discover"_s),
        route<SearchOnSiteController>(u"/discover/searchOnSite"_s),
        route<AudioPageController>(u"/audio"_s),
        route<VideoPlayerController>(u"/video"_s),
        route<ManageGroupPageController>(u"/manageGroup"_s),
        route<HistoryController>(u"/history"_s),
        route<LocalImprotController>(u"/localImprotPage"_s),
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
        route<ContentFilterController>(u"/novelContentFilterView"_s),
        route<ManageSiteController>(u"/manageSite"_s),
        route<ImprotRuleController>(u"/improtRule"_s),
        route<EditSiteController>(u"/manageSite/editSite"_s),
        route<EditDiscoverController>(u"/manageSite/editSite/editDiscover"_s),
        route<DebugSiteRuleModel>(u"/manageSite/editSite/debug"_s),
        route<DebugLogController>(u"/manageSite/editSite/debug/log"_s),
        route<KsfenleiController>(u"/category"_s),
    };
}

}  // namespace qoru
