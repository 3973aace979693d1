/*
 * Prepares a web view for a site's pages and answers the script dialogs of those pages with the
 * program's own. Each dialog runs as a detached task that waits for the user and then calls
 * `answer` once.
 */
#include "page/common/site_web_view.h"

#include "api/http/http_client.h"
#include "utils/utils.h"
#include "widget/dialogs.h"

namespace qoru {
namespace {

constexpr quint32 kTransparent = 0;

// Takes the dialog by value, because the handler's reference need not last through the wait.
QCoro::Task<> show(ScriptDialog dialog, Navigator& navigator) {
    const QString title = u"来自网页的消息"_s;
    if (dialog.kind == ScriptDialog::Kind::prompt) {
        const Prompt prompt{.title = title, .message = dialog.message, .text = dialog.defaultText};
        const std::optional<QString> text = co_await Dialogs::prompt(navigator, prompt);
        dialog.answer(text);
        co_return;
    }
    std::vector<DialogAction> actions{{u"确定"_s, DialogAction::preferred}};
    // Cancel goes in front so that OK stays last, which the check below relies on.
    if (dialog.kind == ScriptDialog::Kind::confirm) actions.insert(actions.begin(), DialogAction{u"取消"_s});
    const std::optional<int> chosen = co_await Dialogs::alert(navigator, title, dialog.message, actions);
    // OK is index 0 of an alert and 1 of a confirm. Cancel, or no choice, answers with nullopt.
    dialog.answer(chosen == std::ssize(actions) - 1 ? std::optional(QString()) : std::nullopt);
}

}  // namespace

void setUpSiteWebView(WebviewController& view, Navigator& navigator, const std::optional<QString>& userAgent) {
    view.initialize();
    view.setPopupWindowPolicy(PopupWindowPolicy::sameWindow);
    view.setBackgroundColor(kTransparent);
    // The agent of the program's requests, so that a site sees one browser in both.
    view.setUserAgent(Utils::empty(userAgent) ? kDefaultUserAgent : *userAgent);
    // Keeps a reference, so the navigator has to outlive the view's use of this handler.
    view.setScriptDialogHandler([&navigator](const ScriptDialog& dialog) { detach(show(dialog, navigator)); });
}

}  // namespace qoru
