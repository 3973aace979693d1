#pragma once

#include <QObject>

#include <optional>

#include "widget/app_window.h"
#include "widget/navigator.h"

namespace qoru {

/// The running program: its pages in their window. It needs a GuiApplication.
class MyApp : public QObject {
    Q_OBJECT

public:
    /// Starts loading; the window shows a moment later. Throws Error when the window cannot be made.
    MyApp();

    Navigator& navigator() { return navigator_; }
    QQuickWindow& window() const { return window_->window(); }

signals:
    /// The window is closed, its pages have saved, and the database has written everything.
    void finished();

private:
    QCoro::Task<> shutDown();

    Navigator navigator_;
    std::optional<AppWindow> window_;
    bool shown_ = false;
};

}  // namespace qoru
