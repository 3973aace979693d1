#pragma once

#include <QCoro/QCoroTask>

#include <memory>

#include "model/search_item.h"
#include "model/site_rule.h"

namespace qoru {

class Navigator;

/// What the user is told when an item's rule has been deleted.
inline const QString kNoRuleMessage = QStringLiteral("规则不存在");

/// The item's stored rule, or the one that stands for local books; nothing when it has been deleted.
QCoro::Task<std::optional<SiteRule>> findRuleOf(SearchItem item);

/// Opens the reader of the rule's site type and ends when that has closed. A failure becomes a toast.
///
/// The reader changes the item in place and saves it whole, so the item first catches up with its
/// favorite. With `chapterIndex` the reader starts at that chapter.
QCoro::Task<> openContent(Navigator& navigator, SiteRule rule, std::shared_ptr<SearchItem> item,
                          std::optional<qint64> chapterIndex = std::nullopt);

/// Opens the item's detail page and ends when that has closed. A failure becomes a toast.
QCoro::Task<> openDetailPage(Navigator& navigator, SiteRule rule, std::shared_ptr<SearchItem> item);

}  // namespace qoru
