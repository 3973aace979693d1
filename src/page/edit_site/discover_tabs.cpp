/*
 * Keeps the discover tabs in the caller's rule and mirrors them into a row model for the view. An
 * action on a row first checks that the row exists, then starts a coroutine that waits for a
 * dialog or page, changes the rule's list and calls refresh, so the model follows the rule and not
 * the reverse. The object may be gone after a wait, so each coroutine tests a QPointer before it
 * touches members again.
 */
#include "page/edit_site/discover_tabs.h"

#include "utils/toasting_failure.h"
#include "widget/dialogs.h"
#include "widget/navigator.h"

namespace qoru {
namespace {

QString nameOf(const DiscoverRule& tab) {
    return tab.name.value_or(u"未命名"_s);
}

// A request may span several lines; simplified joins them with single spaces, so "a\n  b" shows as
// "a b".
QString requestOf(const DiscoverRule& tab) {
    return tab.searchRule ? tab.searchRule->requestUrl.value_or(QString()).simplified() : QString();
}

}  // namespace

DiscoverTabs::DiscoverTabs(Navigator& navigator, SiteRule& rule)
    : navigator_(navigator), rule_(rule), rows_({{"name", nameOf}, {"request", requestOf}}) {
    refresh();
}

void DiscoverTabs::add() {
    detach(append(std::nullopt));
}

void DiscoverTabs::copy(int row) {
    if (const DiscoverRule* const tab = rows_.at(row)) detach(append(*tab));
}

void DiscoverTabs::edit(int row) {
    if (rows_.at(row)) detach(toastingFailure(openEditor(row)));
}

void DiscoverTabs::remove(int row) {
    if (rows_.at(row)) detach(confirmRemoval(row));
}

QCoro::Task<> DiscoverTabs::append(std::optional<DiscoverRule> original) {
    const QPointer alive(this);
    const Prompt prompt{.title = original ? u"复制分页"_s : u"添加分页"_s,
                        .hint = u"分页名称"_s,
                        .text = original ? nameOf(*original) : QString(),
                        .check = [](const QString& name) { return !trim(name).isEmpty(); }};
    const auto name = co_await Dialogs::prompt(navigator_, prompt);
    if (!alive || !name) co_return;
    // The size is read before the append, so it equals the new tab's own index: with three tabs,
    // the new one gets 3.
    tabs().append({trim(*name), tabs().size(), original ? original->searchRule : SearchRule()});
    refresh();
    // Needs the refresh above, since edit ignores a row that rows_ does not have yet.
    if (!original) edit(rows_.size() - 1);
}

QCoro::Task<> DiscoverTabs::openEditor(int row) {
    const QPointer alive(this);
    const RouteArguments arguments = RouteArguments("siteRule", rule_).with("index", row);
    const auto tab = co_await navigator_.toNamed<DiscoverRule>(u"/manageSite/editSite/editDiscover"_s, arguments);
    if (!alive || !tab) co_return;
    tabs()[row] = *tab;
    refresh();
}

QCoro::Task<> DiscoverTabs::confirmRemoval(int row) {
    const QPointer alive(this);
    const QString title = u"删除分页“%1”？"_s.arg(nameOf(tabs()[row]));
    const bool confirmed = co_await Dialogs::confirm(navigator_, title, QString(), u"删除"_s);
    if (!alive || !confirmed) co_return;
    tabs().removeAt(row);
    refresh();
}

void DiscoverTabs::refresh() {
    rows_.update({tabs().cbegin(), tabs().cend()});
}

}  // namespace qoru
