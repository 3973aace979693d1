/*
 * Takes rule data from any source through parsing, picking and storing, then reports the outcome.
 * The source is awaited inside the same `try` as the later steps, so a failed download, an
 * unreadable file and a failed store end in one place. The page may close during any wait, so it
 * is held by a `QPointer`.
 */
#include "page/manage_site/rule_import.h"

#include "database/site_rule_manage.h"
#include "page/manage_site/rule_file.h"
#include "page/manage_site/rule_picker_controller.h"
#include "utils/cancellation.h"
#include "utils/http_error.h"
#include "utils/utils.h"
#include "widget/dialogs.h"
#include "widget/navigator.h"

namespace qoru {
namespace {

QCoro::Task<> tell(QPointer<PageController> page, QString title, QString message) {
    // Without a page there is no navigator for a dialog, so the title alone is shown as a toast.
    if (!page) co_return Utils::toast(title);
    const std::vector<DialogAction> actions{{u"确定"_s, DialogAction::preferred}};
    co_await Dialogs::alert(page->navigator(), title, message, actions);
}

QCoro::Task<bool> pickAndStore(QPointer<PageController> page, QByteArray bytes) {
    const auto read = [bytes] { return RuleFile::read(bytes); };
    const RuleFile file = co_await runInPool(read);
    if (!page) co_return false;

    auto picker = std::make_unique<RulePickerController>(page->navigator(), file.rules);
    const auto picked = co_await page->navigator().push<QList<SiteRule>>(std::move(picker));
    // Leaving the picker without a result stores nothing and counts as no import, not as a
    // failure.
    if (!picked) co_return false;
    co_await SiteRuleManage::updateAll(*picked);

    const QString stored = u"已导入 %1 条规则"_s.arg(picked->size());
    const QString unread = file.unreadText(*picked);
    if (file.failures.isEmpty() && unread.isEmpty()) {
        Utils::toast(stored);
    } else {
        // Three stored rules and two failures give "已导入 3 条规则，2 条失败". The `trim` below drops the
        // blank lines left when one of the two parts is empty.
        const QString title = file.failures.isEmpty() ? stored : stored + u"，%1 条失败"_s.arg(file.failures.size());
        const QStringList parts{file.failureText(), unread};
        co_await tell(page, title, trim(parts.join(u"\n\n"_s)));
    }
    co_return true;
}

}  // namespace

QCoro::Task<bool> importRules(QPointer<PageController> page, QCoro::Task<QByteArray> source) {
    // Kept outside the `try` because C++ allows no `co_await` in a handler; the dialog has to wait
    // until after it.
    QString reason;
    try {
        const QByteArray bytes = co_await source;
        co_return co_await pickAndStore(page, bytes);
    } catch (const CancelledError&) {
        co_return false;
    } catch (const HttpError& error) {
        reason = u"无法下载，请检查地址和网络。\n"_s + Utils::getExceptionMessage(error);
    } catch (const std::exception& error) {
        reason = errorText(error);
    }
    co_await tell(page, u"导入失败"_s, reason);
    co_return false;
}

}  // namespace qoru
