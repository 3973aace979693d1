#pragma once

#include <memory>

#include "widget/page_controller.h"

namespace qoru {

/// Starts the program's services, and then holds the home page in its own place.
class AppLoadingController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    /// Null until everything has started.
    Q_PROPERTY(qoru::PageController* home READ home NOTIFY changed)
    /// What could not be started, and why; both empty unless the start has failed.
    Q_PROPERTY(QString failure READ failure NOTIFY changed)
    Q_PROPERTY(QString failureDetail READ failureDetail NOTIFY changed)

public:
    explicit AppLoadingController(Navigator& navigator);

    PageController* home() const { return home_.get(); }
    QString failure() const { return failure_; }
    QString failureDetail() const { return failureDetail_; }

    Q_INVOKABLE void retry();

    void onInit() override;
    QCoro::Task<> onClose() override;

signals:
    void changed();

private:
    QCoro::Task<> init();
    void setFailure(const QString& failure, const QString& detail);

    std::unique_ptr<PageController> home_;
    QString failure_;
    QString failureDetail_;
    size_t nextStep_ = 0;
    bool closed_ = false;
};

}  // namespace qoru
