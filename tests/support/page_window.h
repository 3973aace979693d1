#pragma once

#include "support/stub_routes.h"
#include "support/window_driver.h"
#include "widget/app_window.h"

namespace qoru {

namespace detail {

struct PageWindowParts {
    Navigator navigator;
    AppWindow appWindow{navigator};

    QQuickWindow& shownWindow() const {
        appWindow.window().show();
        return appWindow.window();
    }
};

}  // namespace detail

/// A window with only the routes given, over a blank first page. It links and starts faster than
/// RunningApp, but starts no service: the test opens the database itself if its page needs one.
class PageWindow : private detail::PageWindowParts, public WindowDriver {
public:
    explicit PageWindow(std::vector<Route> routes = {})
        : PageWindowParts{Navigator(std::move(routes))}, WindowDriver(shownWindow()) {
        navigator.push(stubPage(navigator));
    }

    using PageWindowParts::navigator;
};

}  // namespace qoru
