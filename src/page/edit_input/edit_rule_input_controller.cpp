#include "page/edit_input/edit_rule_input_controller.h"

#include <QHash>

namespace qoru {
namespace {

QString titleOf(const QString& key) {
    static const QHash<QString, QString> titles{
        {u"name"_s, u"名字"_s}, {u"detailUrl"_s, u"详情URL"_s}, {u"cover"_s, u"封面"_s},
        {u"desc"_s, u"简介"_s}, {u"tags"_s, u"分类"_s},         {u"author"_s, u"作者"_s},
    };
    return titles.value(key, key);
}

}  // namespace

EditRuleInputController::EditRuleInputController(Navigator& navigator, const RouteArguments& arguments)
    : PageController(navigator, u"Qoru.EditInput/EditRuleInput"_s),
      title_(titleOf(arguments.required<QString>("ruleRowType"))),
      content_(arguments.required<QString>("content")) {}

void EditRuleInputController::onBack() {
    closeWith(edited_ ? std::any(*edited_) : std::any());
}

}  // namespace qoru
