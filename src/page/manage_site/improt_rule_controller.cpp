/*
 * Fetches a rule file over HTTP and passes the download as a task to `importRules`, which awaits
 * it and shows its failures. The page closes only if rules were stored, so after a failure or a
 * cancelled choice the address can be corrected. Closing the page cancels the download.
 */
#include "page/manage_site/improt_rule_controller.h"

#include <QScopeGuard>

#include "api/http/http_client.h"
#include "page/manage_site/rule_import.h"

namespace qoru {
namespace {

bool isWebAddress(const QString& text) {
    return text.startsWith(u"http://", Qt::CaseInsensitive) || text.startsWith(u"https://", Qt::CaseInsensitive);
}

}  // namespace

ImprotRuleController::ImprotRuleController(Navigator& navigator)
    : PageController(navigator, u"Qoru.ManageSite/ImprotRulePage"_s) {}

void ImprotRuleController::importFrom(const QString& address) {
    // A second request is ignored while a download runs.
    if (!busy_) detach(run(trim(address)));
}

QCoro::Task<> ImprotRuleController::onClose() {
    cancel();
    co_return;
}

QCoro::Task<> ImprotRuleController::run(QString address) {
    const QPointer alive(this);
    const bool stored = co_await importRules(this, download(address));
    if (alive && stored) close();
}

QCoro::Task<QByteArray> ImprotRuleController::download(QString address) {
    if (!isWebAddress(address)) throw FormatError(u"请输入以 http:// 或 https:// 开头的地址。"_s);
    setBusy(true);
    // Runs on success, failure and cancellation alike. It ends the busy state before the rules are
    // picked, and checks the page, which may be gone by then.
    const QScopeGuard idle([alive = QPointer(this)] {
        if (alive) alive->setBusy(false);
    });
    auto request = get(address, {{u"User-Agent"_s, kDefaultUserAgent}}, {});
    HttpResponse response = co_await unlessCancelled(std::move(request), download_.token());
    co_return response.data;
}

void ImprotRuleController::setBusy(bool busy) {
    busy_ = busy;
    emit busyChanged();
}

}  // namespace qoru
