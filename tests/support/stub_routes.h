#pragma once

#include <QStringList>

#include "widget/navigator.h"

namespace qoru {

inline std::unique_ptr<PageController> stubPage(Navigator& navigator) {
    return std::make_unique<PageController>(navigator, u"Qoru.Widget/EmptyPage"_s);
}

/// `routes` and blank pages under `names`, for the pages that the one under test opens. The test reads
/// Navigator::currentRoute and currentArguments, and answers with `top()->closeWith(value)`.
inline std::vector<Route> stubRoutes(const QStringList& names, std::vector<Route> routes = {}) {
    for (const QString& name : names) {
        routes.push_back({name, [](Navigator& navigator, const RouteArguments&) { return stubPage(navigator); }});
    }
    return routes;
}

}  // namespace qoru
