#pragma once

#include "model/site_rule.h"
#include "page/edit_site/rule_form.h"
#include "widget/page_controller.h"
#include "widget/route_arguments.h"

namespace qoru {

/// Edits the discover tab "index" of the rule "siteRule". Going back closes it with the DiscoverRule as
/// edited, or with nothing when that is unchanged. It stores nothing.
class EditDiscoverController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(qoru::RuleForm* form READ form CONSTANT)

public:
    /// Throws TypeError when the rule has no such tab.
    EditDiscoverController(Navigator& navigator, const RouteArguments& arguments);

    RuleForm* form() { return &form_; }

    Q_INVOKABLE void debug();
    Q_INVOKABLE void openQuickCategories();

    void onBack() override;

private:
    SiteRule rule_;
    int index_;
    DiscoverRule tab_;
    RuleForm form_;
    DiscoverRule unedited_;
};

}  // namespace qoru
