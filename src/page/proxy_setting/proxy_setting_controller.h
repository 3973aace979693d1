#pragma once

#include "widget/page_controller.h"

namespace qoru {

/// The network settings page. Its properties are the texts of the three fields, which count only once
/// they are saved.
class ProxySettingController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString proxy MEMBER proxy_ NOTIFY edited)
    Q_PROPERTY(QString connectTimeOut MEMBER connectTimeOut_ NOTIFY edited)
    Q_PROPERTY(QString timeOut MEMBER timeOut_ NOTIFY edited)

public:
    explicit ProxySettingController(Navigator& navigator);

    /// Applies and stores the settings, and closes the page even when that fails. The proxy is taken as
    /// typed; a time-out that is no whole number becomes the default.
    Q_INVOKABLE void save();

signals:
    void edited();

private:
    QString proxy_;
    QString connectTimeOut_;
    QString timeOut_;
};

}  // namespace qoru
