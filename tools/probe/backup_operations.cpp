/*
 * Registers two probe operations: one writes a backup and answers with its path, the other
 * restores a given archive and answers with the toasts posted meanwhile.
 */
#include "operations.h"
#include "page/backup/backup_archive.h"
#include "utils/toasts.h"

namespace qoru::probe {
namespace {

QCoro::Task<Json> backup(Json) {
    const WrittenBackup written = co_await writeBackup();
    co_return Json(written.path);
}

QCoro::Task<Json> restore(Json request) {
    QStringList toasts;
    // Destroying the listener ends the connection. It is declared after the list, so it goes first
    // and no toast can reach a list that is gone.
    const QObject listener;
    QObject::connect(&Toasts::instance(), &Toasts::posted, &listener, [&](const QString& toast) { toasts += toast; });
    co_await restoreBackup(textArgument(request, "path"));
    co_return Json(toasts);
}

}  // namespace

void addBackupOperations(Operations& operations) {
    operations[u"backup"_s] = backup;
    operations[u"restore"_s] = restore;
}

}  // namespace qoru::probe
