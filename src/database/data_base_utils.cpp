#include "database/data_base_utils.h"

#include <QCoreApplication>

#include "database/app_data_unique_mange.h"
#include "database/migrations.h"
#include "platform/directories.h"
#include "utils/log.h"
#include "utils/text.h"

namespace qoru {
namespace {

/// Gives the version that the data has afterwards.
QCoro::Task<qint64> migrateFrom(qint64 version) {
    Database& database = DataBaseUtils::database();
    if (version == 0 || version == 1) {
        co_await migrateV1ToV2(database);
        co_return 2;
    }
    if (version == 2) {
        co_await migrateV2ToV3(database);
        co_return 3;
    }
    if (version == 3) {
        co_await migrateV3ToV4(database);
        co_return 4;
    }
    co_return version;
}

}  // namespace

QCoro::Task<> DataBaseUtils::init() {
    qRemovePostRoutine(close);
    qAddPostRoutine(close);
    co_await database().open(path());

    auto settings = AppDataUniqueMange::collection().get(AppDataUnique::recordId()).value_or(AppDataUnique());
    logLine(u"[appDataUnique] %1"_s.arg(settings.dbVersion));
    settings.dbVersion = co_await migrateFrom(settings.dbVersion);
    co_await AppDataUniqueMange::update(settings);
    AppDataUniqueMange::initialization();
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
