#pragma once

#include "model/site_rule.h"
#include "web_view/webview_controller.h"
#include "widget/page_controller.h"
#include "widget/route_arguments.h"

namespace qoru {

/// The page "/login": the login address of the rule "siteRule" in a web view, where the user logs in by
/// hand. `finish` closes it with that address's cookies as a QString, the value of a Cookie header.
class LoginController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(qoru::WebviewController* webview READ webview CONSTANT)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    LoginController(Navigator& navigator, const RouteArguments& arguments);

    WebviewController* webview() { return &webview_; }

    /// The web view is set up and has been sent to the login address.
    bool ready() const { return ready_; }
    bool loading() const { return loading_; }

    /// Why no page is shown; empty while one is, or may yet come.
    const QString& error() const { return error_; }

    Q_INVOKABLE void finish();
    Q_INVOKABLE void reload();

    void onInit() override;

signals:
    void changed();

private:
    void setUp();
    void setLoading(bool loading);
    QCoro::Task<> closeWithCookies();

    QString loginUrl_;
    std::optional<QString> userAgent_;
    bool ready_ = false;
    bool loading_ = true;
    QString error_;
    WebviewController webview_{WebViewKind::displayed};
};

}  // namespace qoru
