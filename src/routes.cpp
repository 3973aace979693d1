#include "routes.h"

#include "page/home/home_tab_model.h"
#include "page/loading/app_loading_controller.h"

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
    };
}

}  // namespace qoru
