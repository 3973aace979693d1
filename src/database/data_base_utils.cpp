/*
 * Opens the database at startup, runs at most one migration step, then stores and loads the
 * settings; close is registered to run when the application object goes, and database() gives the
 * single instance that these steps share.
 */
#include "database/data_base_utils.h"

#include <QCoreApplication>

#include "database/app_data_unique_mange.h"
#include "database/cache_data_item_manage.h"
#include "database/migrations.h"
#include "platform/directories.h"
#include "utils/log.h"
#include "utils/text.h"
#include "utils/utils.h"

namespace qoru {
namespace {

struct Migrated {
    qint64 version;         ///< That of the data afterwards.
    qsizetype damaged = 0;  ///< The records that the step could not read.
};

// Moves the data up by one step at most: version 1 becomes 2 now and 3 at the next start. Version
// 4 passes through unchanged.
QCoro::Task<Migrated> migrateFrom(qint64 version) {
    Database& database = DataBaseUtils::database();
    if (version == 0 || version == 1) co_return Migrated{2, co_await migrateV1ToV2(database)};
    if (version == 2) co_return Migrated{3, co_await migrateV2ToV3(database)};
    if (version == 3) co_return Migrated{4, co_await migrateV3ToV4(database)};
    co_return Migrated{version};
}

}  // namespace

QCoro::Task<> DataBaseUtils::init() {
    // Qt keeps one entry per qAddPostRoutine call, so taking the old one out stops a repeated init
    // from closing twice.
    qRemovePostRoutine(close);
    qAddPostRoutine(close);
    co_await database().open(path());
    CacheDataItemManage::forgetScriptValueCounts();

    auto settings = AppDataUniqueMange::collection().get(AppDataUnique::recordId()).value_or(AppDataUnique());
    logLine(u"[appDataUnique] %1"_s.arg(settings.dbVersion));
    // A throw here skips the update below, so the old version stays stored.
    const Migrated migrated = co_await migrateFrom(settings.dbVersion);
    settings.dbVersion = migrated.version;
    co_await AppDataUniqueMange::update(settings);
    AppDataUniqueMange::initialization();
    if (migrated.damaged > 0) {
        Utils::toast(u"升级数据库时有 %1 条记录已损坏，无法读取，已原样保留"_s.arg(migrated.damaged));
    }
}

void DataBaseUtils::close() {
    database().close();
}

Database& DataBaseUtils::database() {
    static Database instance;
    return instance;
}

QString DataBaseUtils::path() {
    return applicationSupportDirectory() + u"/qoruDB"_s;
}

}  // namespace qoru
