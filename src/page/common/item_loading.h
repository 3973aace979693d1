#pragma once

#include <QCoro/QCoroTask>

#include <memory>
#include <stop_token>

#include "api/detail_item.h"
#include "database/item_records.h"
#include "model/site_rule.h"

// Filling an item in from its site. The calls throw what the site or the store fails with, and
// CancelledError once `cancel` is stopped; the item is unchanged then.

namespace qoru {

/// Whether the chapter list is missing, empty, 12 hours old or stamped in the future.
bool isNeedUpdate(const SearchItem& item);

/// Whether the rule's detail request can add anything to the item.
bool checkDetailRule(const SiteRule& rule, const SearchItem& item);

/// Whether the detail request may give the item another `url`, which the chapter list then has to wait for.
bool detailGivesUrl(const SiteRule& rule);

/// Takes the values that are not empty into the item, but for the fields that the user set by hand.
void mergeDetail(SearchItem& item, const DetailItem& detail);

/// The site's chapter list, not yet stored; nothing when the site lists none.
QCoro::Task<std::optional<FetchedChapters>> fetchChapters(SiteRule rule, SearchItem item, std::stop_token cancel = {});

/// These fetch into the item and its favorite. False, with nothing changed, when the site gives nothing
/// or the item has changed its source meanwhile.
QCoro::Task<bool> refreshChapters(SiteRule rule, std::shared_ptr<SearchItem> item, std::stop_token cancel = {});
QCoro::Task<bool> refreshDetail(SiteRule rule, std::shared_ptr<SearchItem> item, std::stop_token cancel = {});

}  // namespace qoru
