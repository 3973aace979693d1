#pragma once

#include "my_app.h"
#include "support/window_driver.h"

namespace qoru {

namespace detail {

struct RunningAppParts {
    MyApp app;
};

}  // namespace detail

/// The real program on the test's temporary folders. A second one after the first is a restart.
class RunningApp : private detail::RunningAppParts, public WindowDriver {
public:
    /// Returns when the home page shows, or the start has failed.
    RunningApp();
    ~RunningApp();

    Navigator& navigator() { return app.navigator(); }

    /// Closes the window as the user would, and waits until everything is saved.
    void quit();

private:
    bool finished_ = false;
};

}  // namespace qoru
