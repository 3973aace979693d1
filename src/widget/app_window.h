#pragma once

#include <QQmlEngine>
#include <QQuickWindow>

#include <memory>

namespace qoru {

class Navigator;

/// The window that shows a navigator's pages, with the toasts over them. It starts hidden.
class AppWindow : public QObject {
    Q_OBJECT

public:
    /// The navigator must outlive the window. Throws Error when the window's QML cannot be loaded.
    explicit AppWindow(Navigator& navigator, const QString& title = {});

    QQuickWindow& window() const { return *window_; }

signals:
    /// The user has closed the window.
    void closed();

private:
    QQmlEngine engine_;
    std::unique_ptr<QQuickWindow> window_;
};

}  // namespace qoru
