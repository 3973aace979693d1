/*
 * Lists the files of the font folder, puts the chosen one in force and copies new ones in. The
 * file name serves as the key throughout: it is the row, the stored setting and the name under
 * which a loaded font's family is looked up. Disk work runs in the pool, so code that touches the
 * sheet after such a wait first checks that it still exists.
 */
#include "page/novel/settings/font_family_provider.h"

#include <QDir>
#include <QFont>

#include <algorithm>

#include "database/profile.h"
#include "platform/fonts.h"
#include "utils/async.h"
#include "utils/files.h"
#include "utils/log.h"
#include "utils/utils.h"
#include "widget/dialogs.h"
#include "widget/reader_files.h"

namespace qoru {
namespace {

/// The sheet has come to rest by then.
constexpr std::chrono::milliseconds kListingDelay{500};

/// It names no file, so the reader falls back on its own font.
const QString kDefaultEntry = u"默认"_s;

// A font counts as loaded once Qt has a substitute registered for its file name; the `family` role
// shows the row in that substitute.
bool isLoaded(const QString& name) {
    return !QFont::substitutes(name).isEmpty();
}

// Only what follows the last dot counts, in either case: "my.font.TTF" gives "TTF" and passes.
bool hasFontExtension(const QString& name) {
    return QStringList{u"ttf"_s, u"ttc"_s, u"otf"_s}.contains(name.section(u'.', -1), Qt::CaseInsensitive);
}

// The name is taken by value, since the coroutine can outlive the caller's string. A name without
// a dot, such as the default entry, is no file to load.
QCoro::Task<> loadFont(QString name) {
    if (!name.contains(u'.') || isLoaded(name)) co_return;
    logLine(u"加载字体:"_s + name);
    const bool loaded = co_await loadFontFile(name);
    // The setting is the same, but it means another font now.
    if (loaded) emit Profile::instance().changed();
}

}  // namespace

FontFamilyProvider::FontFamilyProvider(Navigator& navigator)
    : PageController(navigator, u"Qoru.Novel/settings/NovelFontView"_s, Kind::overlay),
      fontFiles_({
          {"name", [](const QString& name) { return name; }},
          {"selected", [](const QString& name) { return name == Profile::instance().novelFontFamily(); }},
          {"family",
           [](const QString& name) { return isLoaded(name) ? QFont::substitute(name) : QString(kDefaultFontFamily); }},
      }) {
    fontFiles_.reset({kDefaultEntry});
    // The names stay the same, but `selected` and `family` depend on the profile and on the fonts
    // loaded so far.
    connect(&Profile::instance(), &Profile::changed, this, [this] { fontFiles_.update(fontFiles_.rows()); });
}

void FontFamilyProvider::onInit() {
    QTimer::singleShot(kListingDelay, this, [this] { detach(refreshList()); });
}

QCoro::Task<> FontFamilyProvider::refreshList() {
    const QPointer alive(this);
    // Captures the folder and not the sheet, so the listing can finish on its thread after the
    // sheet is closed. Creating the folder first lets a missing one list as empty.
    const auto list = [folder = QDir(fontDir())] {
        folder.mkpath(u"."_s);
        return folder.entryList(QDir::Files);
    };
    QStringList names = co_await runInPool(list);
    if (!alive) co_return;
    names.prepend(kDefaultEntry);
    fontFiles_.update({names.begin(), names.end()});
    loading_ = false;
    emit loadingChanged();
}

void FontFamilyProvider::choose(int row) {
    const QString* const name = fontFiles_.at(row);
    if (!name) return;
    Profile::instance().setNovelFontFamily(*name);
    detach(loadFont(*name));
}

void FontFamilyProvider::importFont() {
    detach(pickFont());
}

QCoro::Task<> FontFamilyProvider::pickFont() {
    const QPointer alive(this);
    const FileRequest request{.title = u"选择字体文件导入Qoru"_s, .purpose = u"font"_s};
    const std::optional<QString> path = co_await Dialogs::pickFile(navigator(), request);
    if (!path) co_return Utils::toast(u"未选择文件"_s);
    const QString name = QFileInfo(*path).fileName();
    if (!hasFontExtension(name)) co_return Utils::toast(u"请选择字体文件"_s);

    const QString target = fontDir() + name;
    // A file of that name already in the folder is kept, and nothing is copied.
    if (QFileInfo(target).isFile()) co_return;
    const auto copy = [source = *path, target] { writeFile(target, readRegularFile(source, kMaxFontFileBytes)); };
    try {
        co_await runInPool(copy);
    } catch (const std::exception& error) {
        logLine(errorText(error));
        co_return Utils::toast(u"写入字体文件失败："_s + errorText(error));
    }
    // Told even if the sheet was closed meanwhile, as this needs none of its members; the list
    // below does.
    Utils::toast(u"字体已保存到"_s + fontDir());
    if (!alive) co_return;
    // At the end of the list, where the one who just imported it looks; the next opening lists it in its place.
    auto rows = fontFiles_.rows();
    // A listing that ended during the copy may already hold the name, which must not appear twice.
    if (std::ranges::find(rows, name) == rows.end()) rows.push_back(name);
    fontFiles_.update(rows);
}

}  // namespace qoru
