#pragma once

#include <QCoro/QCoroTask>

#include <memory>
#include <stop_token>

#include "model/search_item.h"
#include "model/site_rule.h"

namespace qoru {

class Navigator;

struct SourceChange {
    enum Outcome {
        declined,  ///< The user picked nothing, or `cancel` was stopped.
        failed,    ///< A toast has said why.
        done,
    };

    Outcome outcome = declined;
    std::optional<SiteRule> rule;  ///< The item's new rule, when done.
};

/// Lets the user pick the same work on another site, and moves the item there.
///
/// It is all or nothing: the item and what is stored about it change only once the new site has given a
/// chapter list. The favorite then keeps its groups and position, and the old site's cached chapters go.
QCoro::Task<SourceChange> changeSourceOf(Navigator& navigator, std::shared_ptr<SearchItem> item,
                                         std::stop_token cancel = {});

}  // namespace qoru
