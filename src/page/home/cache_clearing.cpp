#include "page/home/cache_clearing.h"

#include <QDir>

#include "api/http/cache_store.h"
#include "database/cache_data_item_manage.h"
#include "net_image/network_picture_provider.h"
#include "platform/directories.h"
#include "utils/async.h"
#include "utils/error.h"
#include "utils/text.h"

namespace qoru {
namespace {

void removeTemporaryFolders() {
    for (const QString& name : {u"audioCache"_s, u"shareCache"_s}) {
        QDir folder(QDir(temporaryDirectory()).filePath(name));
        if (!folder.removeRecursively()) throw FileError(u"无法删除 "_s + folder.path());
    }
}

}  // namespace

QCoro::Task<> clearCaches() {
    detach(clearCacheStore());
    co_await clearPictureCaches();
    co_await runInPool(&removeTemporaryFolders);
    co_await CacheDataItemManage::clear();
}

}  // namespace qoru
