#pragma once

#include "page/manage_site/rule_list.h"
#include "widget/page_controller.h"

namespace qoru {

/// Offers the rules of a file, all selected at first. It closes with the chosen ones as a QList<SiteRule>.
class RulePickerController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(qoru::RuleList* list READ list CONSTANT)

public:
    RulePickerController(Navigator& navigator, QList<SiteRule> rules);

    RuleList* list() { return &list_; }

    Q_INVOKABLE void confirm() { closeWith(list_.selectedRules()); }

private:
    RuleList list_;
};

}  // namespace qoru
