/*
 * Puts the given rules into a list with all of them selected, and labels those whose record id is
 * already in the stored collection.
 */
#include "page/manage_site/rule_picker_controller.h"

#include "database/site_rule_manage.h"
#include "utils/text.h"

namespace qoru {
namespace {

auto markingStoredRules() {
    const QList<qint64> ids = SiteRuleManage::collection().ids();
    // The ids are read once, when the list is built, and a rule stored after that gets no label.
    return [stored = QSet(ids.begin(), ids.end())](const SiteRule& rule) {
        return stored.contains(rule.recordId()) ? u"将覆盖"_s : QString();
    };
}

}  // namespace

RulePickerController::RulePickerController(Navigator& navigator, QList<SiteRule> rules)
    : PageController(navigator, u"Qoru.ManageSite/RulePickerPage"_s), list_(markingStoredRules()) {
    list_.setRules(std::move(rules));
    // This works on the rows shown, so it has to follow `setRules`.
    list_.toggleAll();
}

}  // namespace qoru
