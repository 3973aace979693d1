#pragma once

#include "database/database.h"
#include "model/site_rule.h"

// The steps from one schema version to the next. Each works in short transactions of 50 records, and
// changes nothing when it runs again over what it has done. Each gives how many records it could not
// read: those stay as they were, and the step completes without them.

namespace qoru {

/// Gives rules their discover tabs, and their search filters the current form.
QCoro::Task<qsizetype> migrateV1ToV2(Database& database);

/// Gives favorites the `switchNetworkAdapter` of their rules.
QCoro::Task<qsizetype> migrateV2ToV3(Database& database);

/// Moves favorites from `recordIdOld` to `recordId`.
QCoro::Task<qsizetype> migrateV3ToV4(Database& database);

/// The tabs made from the rule's legacy discover rule; its own tabs when that gives none.
QList<DiscoverRule> convertDiscoverRule(const SiteRule& rule);

/// The search rule with only the first of its filter groups, in the current form.
std::optional<SearchRule> convertSearchRule(const SiteRule& rule);

}  // namespace qoru
