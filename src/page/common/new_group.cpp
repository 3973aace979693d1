#include "page/common/new_group.h"

#include "database/app_data_unique_mange.h"
#include "utils/text.h"
#include "utils/toasting_failure.h"
#include "utils/utils.h"
#include "widget/dialogs.h"

namespace qoru {
namespace {

// Names are compared and stored without the blanks around them, so that "快组 " is "快组".
bool checkGroupName(const QString& text) {
    const QString name = trim(text);
    // A name of blanks would be a row that cannot be seen.
    const QString refusal = text.contains(u'|')                                      ? u"分组名不能包含「|」"_s
                            : !text.isEmpty() && name.isEmpty()                      ? u"分组名不能只有空白"_s
                            : AppDataUniqueMange::groupModel().groups.contains(name) ? u"已有分组「%1」"_s.arg(name)
                                                                                     : QString();
    if (!refusal.isEmpty()) Utils::toast(refusal);
    return refusal.isEmpty();
}

}  // namespace

QCoro::Task<> askForNewGroup(Navigator& navigator) {
    const Prompt prompt{
        .title = u"新建分组"_s, .hint = u"输入名称后按回车"_s, .confirmText = {}, .check = checkGroupName};
    const auto name = co_await Dialogs::prompt(navigator, prompt);
    if (name) co_await toastingFailure(AppDataUniqueMange::addFavoriteGroup(trim(*name)));
}

}  // namespace qoru
