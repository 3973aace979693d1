#pragma once

#include "widget/page_controller.h"
#include "widget/route_arguments.h"

namespace qoru {

/// The full-page editor of one text, "content", titled by its key, "ruleRowType".
/// Going back closes it with the text as edited, or with nothing when the user has not typed.
class EditRuleInputController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString title MEMBER title_ CONSTANT)
    Q_PROPERTY(QString content MEMBER content_ CONSTANT)

public:
    EditRuleInputController(Navigator& navigator, const RouteArguments& arguments);

    Q_INVOKABLE void setText(const QString& text) { edited_ = text; }

    void onBack() override;

private:
    QString title_;
    QString content_;
    std::optional<QString> edited_;
};

}  // namespace qoru
