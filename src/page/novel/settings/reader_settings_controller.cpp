/*
 * Opens the dialogs of the reader's settings sheet and supplies the rows that they and the sheet
 * show. Row builders bind labels to getters and setters of Profile, so a choice is stored without
 * passing through the controller again. Colours, fit, filter and further options are pushed as
 * pages on the navigator. Importing a picture and showing the fonts are coroutines, because both
 * wait for the user.
 */
#include "page/novel/settings/reader_settings_controller.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>

#include "net_image/picture_decoder.h"
#include "page/novel/layout/read_setting.h"
#include "page/novel/settings/font_family_provider.h"
#include "page/novel/settings/option_dialogs.h"
#include "page/novel/view/background.h"
#include "utils/async.h"
#include "utils/files.h"
#include "utils/utils.h"
#include "widget/dialogs.h"
#include "widget/navigator.h"
#include "widget/reader_files.h"

namespace qoru {
namespace {

std::vector<AdjustRow> measureRows() {
    constexpr auto whole = AdjustRow::kWhole;
    constexpr auto tenths = AdjustRow::kTenths;
    // Indentation brings its own pattern, which takes one digit from 0 to 4 or an empty text: 3
    // passes, 5 and 12 do not.
    return {
        {u"字体大小"_s, whole, 1, &Profile::novelFontSize, &Profile::setNovelFontSize},
        {u"字体间距"_s, tenths, 0.1, &Profile::novelFontSpacing, &Profile::setNovelFontSpacing},
        {u"标题间距"_s, whole, 5, &Profile::novelTitleInterval, &Profile::setNovelTitleInterval},
        {u"左右间距"_s, whole, 5, &Profile::novelLeftPadding, &Profile::setNovelLeftPadding},
        {u"上边距"_s, whole, 1, &Profile::novelTopPadding, &Profile::setNovelTopPadding},
        {u"下边距"_s, whole, 1, &Profile::novelBottomPadding, &Profile::setNovelBottomPadding},
        {u"行高"_s, tenths, 0.1, &Profile::novelHeight, &Profile::setNovelHeight},
        {u"段距"_s, whole, 2, &Profile::novelParagraphPadding, &Profile::setNovelParagraphPadding},
        {u"缩进"_s, {"^[0-4]?$", 0}, 1, &Profile::novelIndentation, &Profile::setNovelIndentation},
        {u"页脚高度"_s, whole, 1, &Profile::navelFooterHeight, &Profile::setNavelFooterHeight},
    };
}

std::vector<OptionRow> pageSwitchRows() {
    using enum PageSwitch;
    // The enumerator's number is what the profile holds, so renumbering PageSwitch would give a
    // stored choice another meaning.
    return choicesOf(&Profile::novelPageSwitch, &Profile::setNovelPageSwitch,
                     {
                         {u"无"_s, qint64(none)},
                         {u"滚动"_s, qint64(scroll)},
                         {u"覆盖"_s, qint64(cover)},
                         {u"仿真"_s, qint64(curl)},
                         {u"淡入"_s, qint64(fade)},
                         {u"滑动"_s, qint64(slide)},
                     });
}

std::vector<OptionRow> fitRows() {
    using enum BackgroundFit;
    // The words in brackets are only label text: the row labelled "full" stores
    // BackgroundFit::fill. As with the page switch, the enumerators' numbers must stay as they
    // are.
    return choicesOf(&Profile::getNovelBackgroundFit, &Profile::setNovelBackgroundFit,
                     {
                         {u"原始大小 (none)"_s, qint64(none)},
                         {u"最小适应屏幕 (cover)"_s, qint64(cover)},
                         {u"最大适应屏幕 (contain)"_s, qint64(contain)},
                         {u"全屏拉伸 (full)"_s, qint64(fill)},
                         {u"适应宽度 (fitWidth)"_s, qint64(fitWidth)},
                         {u"适应高度 (fitHeight)"_s, qint64(fitHeight)},
                         {u"自动缩放 (scaleDown)"_s, qint64(scaleDown)},
                     });
}

std::vector<OptionRow> filterRows() {
    std::vector<std::pair<QString, qint64>> filters;
    // The size is taken before the element is added, so the first filter gets 0, the second 1, and
    // so on. The stored value is thus the position in colorsFilterList(), and reordering that list
    // would change which filter a stored number selects.
    for (const BgImgFilter& filter : colorsFilterList()) filters.emplace_back(filter.name, filters.size());
    return choicesOf(&Profile::getNovelBackgroundFilter, &Profile::setNovelBackgroundFilter, filters);
}

QCoro::Task<> importBackgroundPicture(Navigator& navigator) {
    FileRequest request{.purpose = u"background"_s};
    // Offers what the installed Qt image plugins can read; "png" becomes the pattern "*.png".
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        request.patterns.append(u"*."_s + QString::fromLatin1(format));
    }
    const std::optional<QString> path = co_await Dialogs::pickFile(navigator, request);
    if (!path) co_return Utils::toast(u"未选择文件"_s);

    // The profile gets the bare name, while the picture itself is copied to the background folder.
    // Two pictures with the same name from different folders therefore share one target.
    const QString name = QFileInfo(*path).fileName();
    // Owns both paths, because it runs on a pool thread and must not depend on the coroutine's
    // variables.
    const auto copy = [source = *path, target = novelBackgroundDir() + name] {
        QByteArray bytes = readRegularFile(source, kMaxPictureBytes);
        QBuffer buffer(&bytes);
        // Looks at the bytes, not at the file's extension: the buffer has no name to go by. It
        // comes before the write, so a text file renamed to .png ends in the toast and leaves
        // nothing in the folder.
        if (!QImageReader(&buffer).canRead()) throw FormatError(u"不是图片文件"_s);
        writeFile(target, bytes);
    };
    try {
        co_await runInPool(copy);
        // Waits for the copy, so a failed import leaves the picture in the profile as it was.
        // Exceptions from the pool arrive at the co_await and end in the toast below.
        setCustomBackgroundImg(name);
    } catch (const std::exception& error) {
        Utils::toast(u"导入背景图像失败："_s + errorText(error));
    }
}

}  // namespace

ReaderSettingsController::ReaderSettingsController(Navigator& navigator)
    : PageController(navigator, u"Qoru.Novel/settings/ReaderSettingsSheet"_s, Kind::overlay),
      measures_(measureRows()),
      pageSwitches_(pageSwitchRows()) {}

void ReaderSettingsController::chooseBackgroundColor() {
    // The setter is called for each pick, so the colour is stored while the dialog is still open.
    // The start colour is read once, here.
    navigator().push(std::make_unique<ColorDialogController>(
        navigator(), u"背景颜色"_s, Profile::instance().novelBackgroundColor(), setCustomBackgroundColor));
}

void ReaderSettingsController::chooseBackgroundPicture() {
    // The import is given the navigator and not this controller, so the sheet may close while the
    // file is being picked or copied.
    detach(importBackgroundPicture(navigator()));
}

void ReaderSettingsController::chooseBackgroundFit() {
    close();
    navigator().push(std::make_unique<OptionDialogController>(navigator(), u"背景图像填充样式"_s, fitRows()));
}

void ReaderSettingsController::chooseBackgroundFilter() {
    navigator().push(std::make_unique<OptionDialogController>(navigator(), u"背景图像特效蒙板"_s, filterRows()));
}

void ReaderSettingsController::clearBackgroundPicture() {
    // An empty name stands for having no picture; the colours stay as they are.
    setCustomBackgroundImg({});
}

void ReaderSettingsController::chooseFont() {
    detach(showFonts());
}

QCoro::Task<> ReaderSettingsController::showFonts() {
    // The sheet can be destroyed while the fonts are shown. The coroutine resumes all the same,
    // and without this check it would write to a deleted object.
    const QPointer alive(this);
    // Must come before the push, so that the page is already undimmed when the font sheet appears.
    // It is undone once the awaited push has finished.
    setDims(false);
    co_await navigator().push(std::make_unique<FontFamilyProvider>(navigator()));
    if (alive) setDims(true);
}

void ReaderSettingsController::setDims(bool dims) {
    dims_ = dims;
    emit dimsChanged();
}

void ReaderSettingsController::chooseFontColor() {
    navigator().push(std::make_unique<ColorDialogController>(navigator(), u"文字颜色"_s,
                                                             Profile::instance().novelFontColor(), setCustomFontColor));
}

void ReaderSettingsController::showMoreOptions() {
    navigator().push(std::make_unique<MoreOptionsController>(navigator()));
}

}  // namespace qoru
