/*
 * Reads an option's current value from the record through its closure; setOption therefore writes
 * the record first, then puts the same row back so that the view reads it anew.
 */
#include "page/edit_site/rule_form.h"

namespace qoru {

RuleForm::RuleForm(Navigator& navigator, Rows rows)
    : texts_(navigator, std::move(rows.texts)),
      options_({
          {"label", &Option::label},
          {"choices", &Option::choices},
          {"current", [](const Option& option) { return option.read(); }},
      }) {
    options_.reset(std::move(rows.options));
}

void RuleForm::setOption(int row, int value) {
    const Option* const option = options_.at(row);
    if (!option) return;
    option->write(value);
    options_.replace(row, *option);
}

}  // namespace qoru
