#pragma once

#include "utils/cancellation.h"
#include "widget/page_controller.h"

namespace qoru {

/// The page "/improtRule": imports the rule file at an address, and closes once rules are stored.
class ImprotRuleController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool busy MEMBER busy_ NOTIFY busyChanged)

public:
    explicit ImprotRuleController(Navigator& navigator);

    Q_INVOKABLE void importFrom(const QString& address);
    Q_INVOKABLE void cancel() { download_.cancel(); }

    QCoro::Task<> onClose() override;

signals:
    void busyChanged();

private:
    QCoro::Task<> run(QString address);
    QCoro::Task<QByteArray> download(QString address);
    void setBusy(bool busy);

    bool busy_ = false;
    Canceller download_;
};

}  // namespace qoru
