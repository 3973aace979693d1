/*
 * Builds the main window from QML in an engine of its own, points the view inside at the
 * navigator, and passes the window's closing on.
 */
#include "widget/app_window.h"

#include <QQmlComponent>

#include "widget/controller_view.h"
#include "widget/navigator_view.h"

namespace qoru {

AppWindow::AppWindow(Navigator& navigator, const QString& title) {
    QQmlComponent component(&engine_, viewUrl(u"Qoru.Widget/MainWindow"_s));
    window_.reset(qobject_cast<QQuickWindow*>(component.create()));
    if (!window_) throw Error(component.errorString());
    window_->setTitle(title);
    window_->findChild<NavigatorView*>()->follow(navigator);
    // Matched by name at run time: a misspelt signal gives a warning there, not a build error.
    connect(window_.get(), SIGNAL(closing(QQuickCloseEvent*)), this, SIGNAL(closed()));
}

}  // namespace qoru
