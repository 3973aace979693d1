#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <any>

namespace qoru {

class Navigator;

/// The controller of one page, dialog or sheet. It lives as long as that is on the navigator's stack
/// or still fading out, and needs no window.
///
/// A subclass is marked QML_ELEMENT and QML_UNCREATABLE(""), and its view declares
/// `required property TheSubclass controller`.
class PageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    enum class Kind {
        page,
        overlay,  ///< A dialog or sheet: the page beneath stays in sight, and takes it along when it closes.
    };

    /// `view` names a QML module and a type in it, as "Qoru.Home/HomePage" does.
    PageController(Navigator& navigator, QString view, Kind kind = Kind::page);

    Navigator& navigator() const { return navigator_; }
    const QString& view() const { return view_; }
    Kind kind() const { return kind_; }

    /// What the view gets as its `controller`.
    virtual QObject* viewController() { return this; }

    /// Leaves the page. Whoever awaits it gets `value`, or nothing. A second call does nothing.
    Q_INVOKABLE void close() { closeWith({}); }
    void closeWith(std::any value);

    /// The page is on the stack now: the place to start loading.
    virtual void onInit() {}

    /// The user asks to leave: by Esc, the back button or a click beside a dialog.
    virtual void onBack() { close(); }

    /// The page has left the stack, or the window is closing: the place to save. The opener resumes,
    /// and the program ends, only after this.
    virtual QCoro::Task<> onClose() { co_return; }

private:
    Navigator& navigator_;
    QString view_;
    Kind kind_;
};

}  // namespace qoru
