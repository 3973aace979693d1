/*
 * Lists the stored site rules and carries out what the user picks for one, for the selected or for
 * all of them. The actions are coroutines that write to the rule store, the clipboard or a file,
 * and none of them edits the list. The list is refilled by a watch on the store's collection
 * instead. Actions start detached and wrapped in `toastingFailure`, while imports go through
 * `importRules`, which reports for itself. Whatever touches the page after a wait first checks
 * that it still exists.
 */
#include "page/manage_site/manage_site_controller.h"

#include <QDateTime>

#include "database/site_rule_manage.h"
#include "page/manage_site/rule_file.h"
#include "page/manage_site/rule_import.h"
#include "platform/desktop.h"
#include "utils/cache_util.h"
#include "utils/cancellation.h"
#include "utils/files.h"
#include "utils/json.h"
#include "utils/toasting_failure.h"
#include "utils/utils.h"
#include "widget/dialogs.h"
#include "widget/navigator.h"

namespace qoru {
namespace {

const QString kEditorRoute = u"/manageSite/editSite"_s;

QCoro::Task<> copyToClipboard(QList<SiteRule> rules) {
    // The lambda holds its own copy of the list, as encoding runs in the pool; the clipboard is
    // set only after the wait.
    const auto encode = [rules] { return jsonEncode(SiteRuleManage::keyedByName(rules)); };
    setClipboardText(co_await runInPool(encode));
    Utils::toast(u"已复制 %1 条规则到剪贴板"_s.arg(rules.size()));
}

/// Beside the backups, where clearing the cache does not reach and the file picker starts.
QString exportFolder() {
    return CacheUtil(u"export"_s).cacheDir();
}

QCoro::Task<> exportRules(QList<SiteRule> rules) {
    const QString what = rules.size() == 1 ? displayName(rules.first()) : u"%1条规则"_s.arg(rules.size());
    const QString time = QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s);
    const QString folder = exportFolder();
    // Twelve rules give "12条规则-", the time and ".json"; a single rule gives its display name in
    // front. The name is joined straight to the folder, so the folder has to end with a separator.
    const QString path = folder + safeFileName(what + u'-' + time) + u".json"_s;
    const auto write = [rules, path] {
        writeFile(path, jsonEncodeUtf8(SiteRuleManage::keyedByName(rules)), FileAccess::ownerOnly);
    };
    co_await runInPool(write);
    // The file is already written here. If the folder cannot be opened, the toast just gains a
    // second line that names it.
    const bool shown = openFolder(folder);
    Utils::toast(u"已导出到 "_s + path + (shown ? QString() : u"\n无法打开 "_s + folder));
}

QCoro::Task<> togglePin(SiteRule rule) {
    // The time doubles as the pinned flag: a rule that has one loses it, and a rule without one
    // gets the current milliseconds.
    rule.topTime = rule.topTime ? std::nullopt : std::optional(nowMilliseconds());
    co_await SiteRuleManage::update(rule);
}

QCoro::Task<QByteArray> readPickedFile(Navigator& navigator) {
    const FileRequest request{u"选择规则文件"_s, {}, exportFolder()};
    const auto path = co_await Dialogs::pickFile(navigator, request);
    // `importRules` ends without a message on this error, so closing the file dialog is not
    // reported as a failed import.
    if (!path) throw CancelledError();
    const auto read = [path] { return readRegularFile(*path, kMaxRuleFileBytes); };
    co_return co_await runInPool(read);
}

QCoro::Task<QByteArray> readClipboard() {
    const QString text = clipboardText();
    if (trim(text).isEmpty()) throw FormatError(u"剪贴板里没有文字。"_s);
    co_return text.toUtf8();
}

}  // namespace

ManageSiteController::ManageSiteController(Navigator& navigator)
    : PageController(navigator, u"Qoru.ManageSite/ManageSite"_s),
      list_([](const SiteRule& rule) { return rule.topTime ? u"置顶"_s : QString(); }),
      damaged_(u"站点规则"_s, SiteRuleManage::removeDamaged) {}

void ManageSiteController::onInit() {
    // This callback is the only caller of `readRules`. A change made by any action below shows up
    // in the list by way of the store.
    SiteRuleManage::collection().watch(this, [this] { readRules(); });
}

void ManageSiteController::onBack() {
    if (selecting_) {
        setSelecting(false);
    } else {
        close();
    }
}

// Readable rules go to the list and the rest are only counted. If the store cannot be read at all,
// the list and the count keep their former values and a toast tells why.
void ManageSiteController::readRules() {
    try {
        ReadableRecords<SiteRule> readable = SiteRuleManage::readable();
        list_.setRules(std::move(readable.records));
        damaged_.setCount(readable.damaged.size());
    } catch (const std::exception& error) {
        Utils::toast(Utils::getExceptionMessage(error));
    }
}

void ManageSiteController::setSelecting(bool selecting) {
    selecting_ = selecting;
    // Cleared on entering as well as on leaving, so no selection outlives the mode it was made in.
    list_.clearSelection();
    emit selectingChanged();
}

void ManageSiteController::tap(int row) {
    if (selecting_) return list_.toggle(row);
    // A row without a rule is ignored.
    if (const auto rule = list_.at(row)) edit(*rule);
}

void ManageSiteController::offerActions(int row) {
    if (const auto rule = list_.at(row)) detach(toastingFailure(offer(*rule)));
}

void ManageSiteController::applyToSelected(Action action) {
    detach(toastingFailure(apply(action, list_.selectedRules())));
}

void ManageSiteController::applyToAll(Action action) {
    detach(toastingFailure(apply(action, list_.rules())));
}

void ManageSiteController::create() {
    navigator().open(kEditorRoute);
}

void ManageSiteController::importFromNetwork() {
    navigator().open(u"/improtRule"_s);
}

void ManageSiteController::importFromFile() {
    detach(importRules(this, readPickedFile(navigator())));
}

void ManageSiteController::importFromClipboard() {
    detach(importRules(this, readClipboard()));
}

void ManageSiteController::edit(const SiteRule& rule) {
    navigator().open(kEditorRoute, {"siteRule", rule.copyWith()});
}

QCoro::Task<> ManageSiteController::offer(SiteRule rule) {
    // The sheet's result is cast to this enum, so its order must match that of `actions`: result 3
    // is `copyRule` and belongs to the fourth entry. A new entry needs the same place in both.
    enum Choice { editRule, pinRule, duplicateRule, copyRule, exportRule, removeRule };
    const std::vector<DialogAction> actions{
        {u"编辑"_s}, {rule.topTime ? u"取消置顶"_s : u"置顶"_s}, {u"创建副本"_s}, {u"复制到剪贴板"_s},
        {u"导出"_s}, {u"删除"_s, DialogAction::destructive},
    };
    const QPointer alive(this);
    const QList<SiteRule> rules{rule};
    const auto choice = co_await Dialogs::actionSheet(navigator(), displayName(rule), actions);
    // The cases below use the page, so nothing is done if it closed while the sheet was open, or
    // if the sheet was dismissed.
    if (!alive || !choice) co_return;
    switch (Choice(*choice)) {
    case editRule: edit(rule); break;
    case pinRule: co_await togglePin(rule); break;
    case duplicateRule: co_await duplicate(rule); break;
    case copyRule: co_await copyToClipboard(rules); break;
    case exportRule: co_await exportRules(rules); break;
    case removeRule: co_await remove(rules); break;
    }
}

// Not a coroutine itself, it only passes on the task of the chosen one. The reference to a
// temporary list is therefore enough, as all three take their list by value and keep it across
// their waits.
QCoro::Task<> ManageSiteController::apply(Action action, const QList<SiteRule>& rules) {
    return action == CopyToClipboard ? copyToClipboard(rules) : action == Export ? exportRules(rules) : remove(rules);
}

QCoro::Task<> ManageSiteController::duplicate(SiteRule rule) {
    const Prompt prompt{.title = u"创建副本"_s,
                        .hint = u"站点名称"_s,
                        .text = displayName(rule) + u" 副本"_s,
                        .check = [](const QString& name) { return !trim(name).isEmpty(); }};
    const auto name = co_await Dialogs::prompt(navigator(), prompt);
    if (!name) co_return;
    const qint64 now = nowMilliseconds();
    // The new `siteId` makes the copy a rule of its own, since that is what tells rules apart. The
    // name is trimmed here just as in the prompt's check, where a name of mere spaces counts as
    // empty.
    const SiteRule copy = rule.copyWith({SiteRule::newSiteId(), trim(*name), now, now});
    co_await SiteRuleManage::update(copy);
}

QCoro::Task<> ManageSiteController::remove(QList<SiteRule> rules) {
    const QPointer alive(this);
    // One rule is asked about by name, three as "删除 3 条规则？". `std::as_const` keeps `first` from
    // detaching the shared list.
    const QString title = rules.size() == 1 ? u"删除“%1”？"_s.arg(displayName(std::as_const(rules).first()))
                                            : u"删除 %1 条规则？"_s.arg(rules.size());
    const QString message = u"删除后无法恢复，来自这些站点的收藏需要换源才能继续阅读。"_s;
    const bool confirmed = co_await Dialogs::confirm(navigator(), title, message, u"删除"_s);
    if (!confirmed) co_return;
    co_await SiteRuleManage::removeAll(rules);
    // Once confirmed, the removal goes through even if the page has closed; only leaving the
    // selection mode needs the page. Declining keeps the selection.
    if (alive) setSelecting(false);
}

}  // namespace qoru
