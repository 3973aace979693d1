#pragma once

#include <QCoro/QCoroTask>

#include <functional>

#include "utils/async.h"
#include "widget/page_controller.h"

namespace qoru {

/// The backup page. It does one job at a time; a job runs to its end, and its toast, even when the page
/// or the window is closed.
class BackupController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(Job job READ job NOTIFY changed)
    /// The newest backup's file name, or "没有备份". Empty until the folder has been read.
    Q_PROPERTY(QString newestName READ newestName NOTIFY changed)

public:
    enum Job { Idle, Backup, Restore, Share };
    Q_ENUM(Job)

    explicit BackupController(Navigator& navigator);

    void onInit() override;
    QCoro::Task<> onClose() override;

    Job job() const { return job_; }
    QString newestName() const { return newestName_; }

    Q_INVOKABLE void backup();

    /// Asks for an archive and restores from it.
    Q_INVOKABLE void restore();

    /// Shows a copy of the newest backup in the file manager. Without a backup it does nothing.
    Q_INVOKABLE void share();

signals:
    void changed();

private:
    QCoro::Task<> run(Job job, std::function<QCoro::Task<>()> work);
    QCoro::Task<> pickAndRestore();
    QCoro::Task<> readFolder();

    Job job_ = Idle;
    Completer<> jobEnded_;
    QString newestName_;
};

}  // namespace qoru
