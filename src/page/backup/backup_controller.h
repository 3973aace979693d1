#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace qoru {

/// The backup page. It does one job at a time; a job runs to its end, and its toast, even when the page
/// is closed.
class BackupController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Its route makes it")
    Q_PROPERTY(Job job READ job NOTIFY changed)
    /// The newest backup's file name, or "没有备份". Empty until the folder has been read.
    Q_PROPERTY(QString newestName READ newestName NOTIFY changed)

public:
    enum Job { Idle, Backup, Restore, Share };
    Q_ENUM(Job)

    explicit BackupController(QObject* parent = nullptr);

    Job job() const { return job_; }
    QString newestName() const { return newestName_; }

    Q_INVOKABLE void backup();

    /// An empty URL stands for a cancelled file dialog.
    Q_INVOKABLE void restore(const QUrl& file);

    /// Shows a copy of the newest backup in the file manager. Without a backup it does nothing.
    Q_INVOKABLE void share();

signals:
    void changed();

private:
    QCoro::Task<> run(Job job, std::function<QCoro::Task<>()> work);
    QCoro::Task<> readFolder();

    Job job_ = Idle;
    QString newestName_;
};

}  // namespace qoru
