#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

#include "utils/text.h"

namespace qoru {

class Navigator;
class PageController;
struct SearchItem;

struct DialogAction {
    enum Style {
        plain,
        preferred,    ///< Bold, and chosen by Enter.
        destructive,  ///< Red.
    };

    QString text;
    Style style = plain;
};

struct Prompt {
    QString title;
    QString message;
    QString hint;
    QString text;                               ///< What the field starts with.
    QString confirmText = u"确定"_s;            ///< Empty for no such button: Enter alone confirms.
    std::function<bool(const QString&)> check;  ///< The dialog stays open while this refuses the text.
};

struct FileRequest {
    QString title = u"选择文件"_s;
    QStringList patterns;  ///< Such as "*.zip", matched in any case. None allows every file.
    QString folder;        ///< Where to start, in place of the home folder.
    /// Names what the file is picked for. A named picker reopens in the folder of its last pick in this run,
    /// while that folder exists, in place of `folder`.
    QString purpose;
};

/// The ready-made dialogs and sheets. Each gives nothing when the user leaves it without answering.
/// With GCC 12, name a list of actions, a Prompt or a lambda before the `co_await` that passes it.
///
/// A dialog of one's own is a PageController of kind `overlay` whose view is an AppDialog or AppSheet.
class Dialogs {
public:
    enum class AfterChoice { stay, close };
    using ChapterAction = std::function<AfterChoice(int index)>;

    Dialogs() = delete;

    /// The index of the action chosen.
    static QCoro::Task<std::optional<int>> alert(Navigator& navigator, const QString& title, const QString& message,
                                                 std::vector<DialogAction> actions);

    /// An alert of "取消" and one more action; true when that was chosen.
    static QCoro::Task<bool> confirm(Navigator& navigator, QString title, QString message = QString(),
                                     QString confirmText = u"确定"_s,
                                     DialogAction::Style style = DialogAction::destructive);

    static QCoro::Task<std::optional<QString>> prompt(Navigator& navigator, Prompt prompt);

    /// The index of the action chosen. The title may be empty.
    static QCoro::Task<std::optional<int>> actionSheet(Navigator& navigator, const QString& title,
                                                       std::vector<DialogAction> actions,
                                                       const QString& cancelText = u"取消"_s,
                                                       DialogAction::Style cancelStyle = DialogAction::plain);

    /// The path of one readable file. Qt's own file dialog is not used: on a desktop for which Qt has no
    /// theme plug-in, it is barely legible.
    static QCoro::Task<std::optional<QString>> pickFile(Navigator& navigator, FileRequest request);

    /// Shows an AppDialog or AppSheet that needs no controller of its own: its `controller` is `owner`.
    static QCoro::Task<> showView(PageController& owner, const QString& view);

    /// Closes the view that showView opened under this name, if it is open.
    static void closeView(PageController& owner, const QString& view);

    /// Asks for a new bookmark's name.
    static QCoro::Task<std::optional<QString>> showHintDialog(Navigator& navigator, const QString& message,
                                                              const QString& hint,
                                                              std::function<bool(const QString&)> check);

    /// The item's chapters, opened at the current one. Ends when the sheet closes.
    static QCoro::Task<> showChapterBottomSheet(Navigator& navigator, const SearchItem& item, ChapterAction action);
};

/// A spinner over the page for as long as this lives, but only once that is longer than 220 ms.
/// The user can click it away; the work goes on.
class WaitDialog {
public:
    explicit WaitDialog(Navigator& navigator);
    ~WaitDialog() { dismiss(); }

    void dismiss();

private:
    QTimer delay_;
    QPointer<PageController> shown_;
};

}  // namespace qoru
