#include "page/common/new_group.h"

#include "database/app_data_unique_mange.h"
#include "utils/text.h"
#include "utils/toasting_failure.h"
#include "utils/utils.h"
#include "widget/dialogs.h"

namespace qoru {
namespace {

bool checkGroupName(const QString& name) {
    // A name of blanks would be a row that cannot be seen.
    const QString refusal = name.contains(u'|')                       ? u"分组名不能包含「|」"_s
                            : !name.isEmpty() && trim(name).isEmpty() ? u"分组名不能只有空白"_s
                                                                      : QString();
    if (!refusal.isEmpty()) Utils::toast(refusal);
    return refusal.isEmpty();
}

}  // namespace

QCoro::Task<> askForNewGroup(Navigator& navigator) {
    const Prompt prompt{
        .title = u"新建分组"_s, .hint = u"输入名称后按回车"_s, .confirmText = {}, .check = checkGroupName};
    const auto name = co_await Dialogs::prompt(navigator, prompt);
    if (name) co_await toastingFailure(AppDataUniqueMange::addFavoriteGroup(*name));
}

}  // namespace qoru
