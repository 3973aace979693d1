/*
 * Remembers the text of the last setText call and gives it back as the page's result; retyping the
 * original text still counts as an edit.
 */
#include "page/edit_input/edit_rule_input_controller.h"

#include "page/common/field_titles.h"

namespace qoru {

EditRuleInputController::EditRuleInputController(Navigator& navigator, const RouteArguments& arguments)
    : PageController(navigator, u"Qoru.EditInput/EditRuleInput"_s),
      title_(fieldTitle(arguments.required<QString>("ruleRowType"))),
      content_(arguments.required<QString>("content")) {}

void EditRuleInputController::onBack() {
    closeWith(edited_ ? std::any(*edited_) : std::any());
}

}  // namespace qoru
