/*
 * Sets up three overlays of the reader's settings: a colour picker, a list of options and a sheet
 * of further settings. The first two get their content from the caller, whereas the last ties each
 * row to a getter and a setter of the profile, so it holds no values of its own.
 */
#include "page/novel/settings/option_dialogs.h"

#include "page/novel/layout/read_setting.h"
#include "utils/text.h"

namespace qoru {
namespace {

// Asks `ReadSetting` for the size, so the row shows and steps from the number that class works out
// from the profile.
double titleSize(const Profile& profile) {
    return ReadSetting::fromProfile(profile).titleSize();
}

}  // namespace

// `fromRgba` keeps the alpha of the start colour; QColor's constructor from a QRgb would drop it
// and turn 0xDD000000 into opaque black.
ColorDialogController::ColorDialogController(Navigator& navigator, QString title, QRgb start,
                                             std::function<void(const QColor&)> apply)
    : PageController(navigator, u"Qoru.Novel/settings/ColorDialogView"_s, Kind::overlay),
      title_(std::move(title)),
      startColor_(QColor::fromRgba(start)),
      apply_(std::move(apply)) {}

OptionDialogController::OptionDialogController(Navigator& navigator, QString title, std::vector<OptionRow> options)
    : PageController(navigator, u"Qoru.Novel/settings/OptionDialogView"_s, Kind::overlay),
      title_(std::move(title)),
      options_(std::move(options)) {}

// The numbers beside the conversions are the stored values, so they must stay as they are if the
// labels are reordered. The title's size moves by 1 a press and its top gap by 5, and either field
// takes at most two digits.
MoreOptionsController::MoreOptionsController(Navigator& navigator)
    : PageController(navigator, u"Qoru.Novel/settings/MoreOptionsView"_s, Kind::overlay),
      textSwitches_({
          switchOf(u"字体加粗"_s, &Profile::novelFontBold, &Profile::setNovelFontBold),
          switchOf(u"显示页脚分隔线"_s, &Profile::novelFooterDivider, &Profile::setNavelFooterDivider),
          switchOf(u"正文标题居中"_s, &Profile::novelTitleCenter, &Profile::setNavelTitleCenter),
          switchOf(u"长按复制"_s, &Profile::novelLongCopyMode, &Profile::setNovelLongCopyMode),
      }),
      conversions_(choicesOf(&Profile::novelConvTextType, &Profile::setNovelConvTextType,
                             {{u"原文"_s, 0}, {u"简体"_s, 1}, {u"繁体"_s, 2}})),
      screenSwitches_({
          switchOf(u"显示电量时间"_s, &Profile::novelShowSystemInfo, &Profile::setNovelShowSystemInfo),
          switchOf(u"阅读时屏幕常亮"_s, &Profile::novelKeepOn, &Profile::setNovelKeepOn),
      }),
      titleMeasures_({
          {u"正文标题字号"_s, AdjustRow::kWhole, 1, titleSize, &Profile::setNovelTitleFontSize},
          {u"正文标题顶部间隔"_s, AdjustRow::kWhole, 5, &Profile::novelTitleTop, &Profile::setNovelTitleTop},
      }) {}

}  // namespace qoru
