/*
 * Starts the program, waits for its home page or a failure, and ends it through its window;
 * `finished_` lets a second quit() return at once.
 */
#include "support/running_app.h"

#include "page/loading/app_loading_controller.h"
#include "platform/color_scheme.h"

namespace qoru {

RunningApp::RunningApp() : WindowDriver(app.window()) {
    QObject::connect(&app, &MyApp::finished, [this] { finished_ = true; });
    const auto* const loading = navigator().top<AppLoadingController>();
    EXPECT_TRUE(waitUntil([&] { return loading->home() || !loading->failure().isEmpty(); }));
}

RunningApp::~RunningApp() {
    quit();
    // The instance outlives the app, so a dark scheme would carry over to the next one.
    ColorScheme::instance().setDark(false);
}

void RunningApp::quit() {
    if (finished_) return;
    window().close();
    EXPECT_TRUE(waitUntil([this] { return finished_; }));
}

}  // namespace qoru
