#pragma once

#include "widget/navigator.h"

namespace qoru {

class AppRoutes {
public:
    AppRoutes() = delete;

    /// Every page that can be opened by name.
    static std::vector<Route> getPages();
};

}  // namespace qoru
