#pragma once

#include "model/site_rule.h"
#include "page/edit_site/rule_form.h"

// The editor's rows for each record of a rule. They read and write the record given, which must outlive
// them. Texts come from the record's kProperties, so a new field gets its row by itself.

namespace qoru {

/// The rule's own fields, without its identity and its sub-rules.
RuleForm::Rows formRows(SiteRule& rule);

RuleForm::Rows formRows(SearchRule& rule);
RuleForm::Rows formRows(DetailRule& rule);
RuleForm::Rows formRows(ChapterRule& rule);
RuleForm::Rows formRows(ContentRule& rule);

/// The tab's name and its search rule, which is made if the tab has none.
RuleForm::Rows formRows(DiscoverRule& tab);

}  // namespace qoru
