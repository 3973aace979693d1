/*
 * Shows settings as rows and changes one at a time through an action sheet. An option reaches its
 * setting by a member pointer into the shared AppDataUnique, so a row always reads the value
 * stored there. That value is the index of a label, which ties the order of the labels to the
 * numbers of the enum. The two dialogs at the end differ only in their options.
 */
#include "page/common/options_dialog.h"

#include "database/app_data_unique_mange.h"
#include "model/options.h"
#include "widget/dialogs.h"
#include "widget/navigator.h"

namespace qoru {
namespace {

// Label n belongs to the enumerator of value n, so the enum has to run from 0 without gaps. The
// Enum() argument only selects the overload.
template <typename Enum>
QStringList labelsOf() {
    QStringList labels;
    for (int index = 0; index < valueCount(Enum()); ++index) labels.append(getDisplayTypeName(Enum(index)));
    return labels;
}

}  // namespace

int OptionsDialog::Option::current() const {
    const qint64 index = AppDataUniqueMange::appDataUnique().*setting;
    // With three values, a stored 7 shows the first one; the stored number itself stays as it is.
    return index >= 0 && index < values.size() ? int(index) : 0;
}

OptionsDialog::OptionsDialog(Navigator& navigator, std::vector<Option> options)
    : PageController(navigator, u"Qoru.Common/OptionsDialogView"_s, Kind::overlay),
      options_({
          {"label", &Option::label},
          {"value", [](const Option& option) { return option.values[option.current()]; }},
      }) {
    options_.reset(std::move(options));
}

void OptionsDialog::choose(int row) {
    if (const Option* const option = options_.at(row)) detach(offer(row, *option));
}

// Takes the option by value, because the coroutine goes on after choose() has returned its pointer
// into the list.
QCoro::Task<> OptionsDialog::offer(int row, Option option) {
    const QPointer alive(this);
    std::vector<DialogAction> actions;
    for (const QString& value : option.values) actions.push_back({value});
    // Makes the current value stand out in the sheet. The option needs at least one value, since
    // current() falls back to 0.
    actions[option.current()].style = DialogAction::destructive;
    const std::optional<int> chosen =
        co_await Dialogs::actionSheet(navigator(), QString(), actions, u"返回"_s, DialogAction::destructive);
    if (!alive || !chosen) co_return;
    AppDataUniqueMange::appDataUnique().*option.setting = *chosen;
    detach(AppDataUniqueMange::update());
    // The option itself is unchanged; replacing it makes the row read its setting again.
    options_.replace(row, option);
}

SearchOptionPage::SearchOptionPage(Navigator& navigator)
    : OptionsDialog(navigator, {
                                   {u"搜索类型"_s, &AppDataUnique::sourceType, labelsOf<SearchSiteRuleType>()},
                                   {u"结果过滤"_s, &AppDataUnique::searchFilter, labelsOf<SearchOption>()},
                                   {u"显示类型"_s, &AppDataUnique::searchDisplayType, labelsOf<DisplayType>()},
                               }) {}

DialogLayoutManage::DialogLayoutManage(Navigator& navigator)
    : OptionsDialog(navigator, {
                                   {u"显示类型"_s, &AppDataUnique::favoriteDisplayType, labelsOf<DisplayType>()},
                                   {u"排序方式"_s, &AppDataUnique::favoriteOrder, labelsOf<OrderType>()},
                               }) {}

}  // namespace qoru
