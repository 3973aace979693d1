#include "page/backup/backup_controller.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QPointer>

#include "page/backup/backup_archive.h"
#include "utils/async.h"
#include "utils/error.h"
#include "utils/utils.h"

namespace qoru {
namespace {

QCoro::Task<> toastingFailure(QCoro::Task<> work) {
    try {
        co_await work;
    } catch (const std::exception& error) {
        Utils::toast(u"错误!"_s + errorText(error));
    }
}

QCoro::Task<> backUp() {
    co_await writeBackup();
    Utils::toast(u"备份成功"_s);
}

QCoro::Task<> shareNewest() {
    const auto newest = co_await newestBackup();
    if (!newest) co_return;
    const QString folder = co_await copyForSharing(*newest);
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder))) throw FileError(u"无法打开 "_s + folder);
}

}  // namespace

BackupController::BackupController(QObject* parent) : QObject(parent) {
    detach(toastingFailure(readFolder()));
}

void BackupController::backup() {
    detach(run(Backup, backUp));
}

void BackupController::restore(const QUrl& file) {
    if (file.isEmpty()) {
        Utils::toast(u"未选择文件"_s);
    } else {
        detach(run(Restore, [file] { return restoreBackup(file.toLocalFile()); }));
    }
}

void BackupController::share() {
    detach(run(Share, shareNewest));
}

QCoro::Task<> BackupController::run(Job job, std::function<QCoro::Task<>()> work) {
    if (job_ != Idle) co_return;
    const QPointer alive(this);
    job_ = job;
    emit changed();

    co_await toastingFailure(work());
    if (!alive) co_return;
    if (job == Backup) detach(readFolder());
    job_ = Idle;
    emit changed();
}

QCoro::Task<> BackupController::readFolder() {
    const QPointer alive(this);
    const auto newest = co_await newestBackup();
    if (!alive) co_return;
    newestName_ = newest ? QFileInfo(*newest).fileName() : u"没有备份"_s;
    emit changed();
}

}  // namespace qoru
