#pragma once

#include <sys/types.h>

namespace qoru {

/// A virtual X display for this process alone, so that tests running side by side share no keyboard
/// focus, clipboard or screen, and never reach the user's desktop or its session bus.
/// Make it on the main thread, before the application object. The server ends with it, or with the process.
class PrivateDisplay {
public:
    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

private:
    pid_t server_ = 0;
};

}  // namespace qoru
