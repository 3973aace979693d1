/*
 * Makes the controller for each kind of dialog and pushes it on the navigator, which owns it from
 * then on. Whatever a dialog shows is set before that push. `confirm` waits for its answer itself,
 * and the other functions hand on the navigator's task. WaitDialog works apart from these, with a
 * timer that pushes a spinner late or not at all.
 */
#include "widget/dialogs.h"

#include "widget/dialog_controllers.h"
#include "widget/file_picker_controller.h"
#include "widget/navigator.h"

namespace qoru {
namespace {

constexpr std::chrono::milliseconds kWaitDialogDelay{220};
const QString kWaitView = u"Qoru.Widget/WaitView"_s;

// Puts a second view of an existing controller on the stack. The stack gets an entry of its own to
// close, while the view gets `owner_` as its `controller`. The owner is held by reference and must
// outlive the entry.
class BorrowedController : public PageController {
public:
    BorrowedController(PageController& owner, const QString& view)
        : PageController(owner.navigator(), view, Kind::overlay), owner_(owner) {}

    QObject* viewController() override { return &owner_; }

private:
    PageController& owner_;
};

}  // namespace

QCoro::Task<std::optional<int>> Dialogs::alert(Navigator& navigator, const QString& title, const QString& message,
                                               std::vector<DialogAction> actions) {
    auto dialog = std::make_unique<ChoiceController>(navigator, u"Qoru.Widget/AlertView"_s, std::move(actions));
    dialog->title = title;
    dialog->message = message;
    return navigator.push<int>(std::move(dialog));
}

// The texts are taken by value because a coroutine's reference parameters could dangle once it is
// suspended.
QCoro::Task<bool> Dialogs::confirm(Navigator& navigator, QString title, QString message, QString confirmText,
                                   DialogAction::Style style) {
    const std::vector<DialogAction> actions{{u"取消"_s}, {confirmText, style}};
    const std::optional<int> chosen = co_await alert(navigator, title, message, actions);
    // "取消" is index 0 and the action is 1. Leaving the dialog gives an empty optional, which
    // equals neither, so it counts as a no.
    co_return chosen == 1;
}

QCoro::Task<std::optional<QString>> Dialogs::prompt(Navigator& navigator, Prompt prompt) {
    return navigator.push<QString>(std::make_unique<PromptController>(navigator, std::move(prompt)));
}

QCoro::Task<std::optional<QString>> Dialogs::pickFile(Navigator& navigator, FileRequest request) {
    return navigator.push<QString>(std::make_unique<FilePickerController>(navigator, std::move(request)));
}

QCoro::Task<std::optional<int>> Dialogs::actionSheet(Navigator& navigator, const QString& title,
                                                     std::vector<DialogAction> actions, const QString& cancelText,
                                                     DialogAction::Style cancelStyle) {
    auto sheet = std::make_unique<ChoiceController>(navigator, u"Qoru.Widget/ActionSheetView"_s, std::move(actions));
    sheet->title = title;
    sheet->cancelText = cancelText;
    sheet->cancelDestructive = cancelStyle == DialogAction::destructive;
    return navigator.push<int>(std::move(sheet));
}

QCoro::Task<> Dialogs::showView(PageController& owner, const QString& view) {
    return owner.navigator().push(std::make_unique<BorrowedController>(owner, view));
}

void Dialogs::closeView(PageController& owner, const QString& view) {
    for (const auto& open : owner.navigator().stack()) {
        // Both tests are needed: an owner may have several views open, and other owners may show a
        // view of the same name.
        if (open->viewController() == &owner && open->view() == view) open->close();
    }
}

QCoro::Task<std::optional<QString>> Dialogs::showHintDialog(Navigator& navigator, const QString& message,
                                                            const QString& hint,
                                                            std::function<bool(const QString&)> check) {
    return prompt(navigator, {.title = u"添加书签"_s, .message = message, .hint = hint, .check = std::move(check)});
}

QCoro::Task<> Dialogs::showChapterBottomSheet(Navigator& navigator, const SearchItem& item, ChapterAction action) {
    return navigator.push(std::make_unique<ChapterSheetController>(navigator, item, std::move(action)));
}

WaitDialog::WaitDialog(Navigator& navigator) {
    delay_.setSingleShot(true);
    // `asker` is the page on top when the wait begins, compared again when the timer fires. The
    // QPointer turns null if that page is destroyed meanwhile. With the navigator as context, the
    // connection ends when the navigator does.
    delay_.callOnTimeout(&navigator, [this, &navigator, asker = QPointer(navigator.top())] {
        // Not over another spinner, nor over a page that the user has gone on to.
        if (navigator.top() != asker || (asker && asker->view() == kWaitView)) return;
        auto dialog = std::make_unique<PageController>(navigator, kWaitView, PageController::Kind::overlay);
        shown_ = dialog.get();
        navigator.push(std::move(dialog));
    });
    delay_.start(kWaitDialogDelay);
}

void WaitDialog::dismiss() {
    // Work that takes 100 ms ends here before the timer fires and shows no spinner; work of 500 ms
    // shows one for about 280 ms.
    delay_.stop();
    // Null when no spinner was shown, or when its controller is already destroyed.
    if (shown_) shown_->close();
}

}  // namespace qoru
