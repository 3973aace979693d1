/*
 * Shows what a tap in each zone does and lets one zone be changed through an action sheet.
 * `chooseOperation` writes to the profile alone; the page fills its list from there, once at the
 * start and again at each change of the profile.
 */
#include "page/novel/settings/novel_area_setting.h"

#include <QColor>

#include "database/profile.h"
#include "page/novel/model/tap_zones.h"
#include "utils/async.h"
#include "utils/utils.h"
#include "widget/dialogs.h"

namespace qoru {
namespace {

// The sheet answers with an index into this array, so its actions must be built in the same order.
constexpr std::array kOperations{OperationType::next, OperationType::last, OperationType::menu, OperationType::none};

QCoro::Task<> chooseOperation(Navigator& navigator, int zone) {
    std::vector<DialogAction> actions;
    actions.reserve(kOperations.size());
    for (const OperationType operation : kOperations) actions.push_back({getDisplayName(operation)});
    const std::optional<int> chosen = co_await Dialogs::actionSheet(navigator, QString(), actions);
    if (!chosen) co_return;

    // The change is tried on a copy and stored only if some zone still opens the menu. Giving the
    // sole menu zone `next` leaves none, so the profile keeps its old zones.
    AreaTap areas = Profile::instance().novelAreaTap();
    areas.*kTapZones.at(zone) = kOperations.at(*chosen);
    const auto opensMenu = [&](auto each) { return areas.*each == OperationType::menu; };
    if (std::ranges::none_of(kTapZones, opensMenu)) co_return Utils::toast(u"保存失败!必须有一个菜单"_s);
    Profile::instance().setNovelAreaTap(areas);
}

}  // namespace

NovelAreaSetting::NovelAreaSetting(Navigator& navigator)
    : PageController(navigator, u"Qoru.Novel/settings/NovelAreaView"_s),
      zones_({
          {"label", [](OperationType operation) { return getDisplayName(operation); }},
          {"zoneColor", [](OperationType operation) { return QColor::fromRgba(getDisplayColor(operation)); }},
      }) {
    connect(&Profile::instance(), &Profile::changed, this, &NovelAreaSetting::followProfile);
    followProfile();
}

void NovelAreaSetting::edit(int zone) {
    detach(chooseOperation(navigator(), zone));
}

void NovelAreaSetting::followProfile() {
    const AreaTap areas = Profile::instance().novelAreaTap();
    std::vector<OperationType> operations;
    operations.reserve(kTapZones.size());
    // A zone without a stored operation is listed as `none`.
    for (const auto zone : kTapZones) operations.push_back((areas.*zone).value_or(OperationType::none));
    zones_.update(std::move(operations));
}

}  // namespace qoru
