#include "page/backup/backup_controller.h"

#include <QFileInfo>
#include <QPointer>

#include "page/backup/backup_archive.h"
#include "platform/desktop.h"
#include "utils/async.h"
#include "utils/error.h"
#include "utils/toasting_failure.h"
#include "utils/utils.h"
#include "widget/dialogs.h"

namespace qoru {
namespace {

QCoro::Task<> backUp() {
    const WrittenBackup written = co_await writeBackup();
    Utils::toast(written.message());
}

QCoro::Task<> shareNewest() {
    const auto newest = co_await newestBackup();
    if (!newest) co_return;
    const QString folder = co_await copyForSharing(*newest);
    if (!openFolder(folder)) throw FileError(u"无法打开 "_s + folder);
}

}  // namespace

BackupController::BackupController(Navigator& navigator) : PageController(navigator, u"Qoru.Backup/BackupPage"_s) {}

void BackupController::onInit() {
    detach(toastingFailure(readFolder()));
}

QCoro::Task<> BackupController::onClose() {
    if (job_ != Idle) co_await jobEnded_.future();
}

void BackupController::backup() {
    detach(run(Backup, backUp));
}

void BackupController::restore() {
    detach(pickAndRestore());
}

QCoro::Task<> BackupController::pickAndRestore() {
    const QPointer alive(this);
    const FileRequest request{u"选择文件进行恢复"_s, {u"*.zip"_s}, backupFolder()};
    const auto path = co_await Dialogs::pickFile(navigator(), request);
    if (!alive) co_return;
    if (path) {
        detach(run(Restore, [path] { return restoreBackup(*path); }));
    } else {
        Utils::toast(u"未选择文件"_s);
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
    std::exchange(jobEnded_, {}).complete();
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
