/*
 * Edits a private copy of one tab through a form that writes straight into it. On going back, the
 * copy is compared with a snapshot to decide whether there is a result.
 */
#include "page/edit_site/edit_discover_controller.h"

#include "page/common/rule_operation.h"
#include "page/edit_site/rule_fields.h"

namespace qoru {
namespace {

DiscoverRule tabAt(const SiteRule& rule, int index) {
    if (!rule.discoverRules || index < 0 || index >= rule.discoverRules->size()) throw TypeError(u"没有这个分页"_s);
    return rule.discoverRules->at(index);
}

}  // namespace

// formRows gives tab_ a search rule when it has none, so the snapshot must come after the form;
// taken earlier, such a tab would count as changed without any typing.
EditDiscoverController::EditDiscoverController(Navigator& navigator, const RouteArguments& arguments)
    : PageController(navigator, u"Qoru.EditSite/EditDiscoverPage"_s),
      rule_(arguments.required<SiteRule>("siteRule")),
      index_(arguments.required<int>("index")),
      tab_(tabAt(rule_, index_)),
      form_(navigator, formRows(tab_)),
      unedited_(tab_) {}

void EditDiscoverController::debug() {
    // Edits reach only tab_, so the copied rule needs them before the debugger gets it.
    rule_.discoverRules->replace(index_, tab_);
    openDebugger(navigator(), rule_, RuleOperation::discover, {{"tabIndex", index_}});
}

void EditDiscoverController::openQuickCategories() {
    navigator().open(u"/category"_s);
}

void EditDiscoverController::onBack() {
    closeWith(tab_ == unedited_ ? std::any() : std::any(tab_));
}

}  // namespace qoru
