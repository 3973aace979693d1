/*
 * Empties the program's caches one after the other.
 */
#include "page/home/cache_clearing.h"

#include "api/http/cache_store.h"
#include "database/cache_data_item_manage.h"
#include "net_image/network_picture_provider.h"
#include "platform/directories.h"
#include "utils/async.h"

namespace qoru {
namespace {

void removeTemporaryFolders() {
    removeTemporaryFolder(kAudioCacheFolder);
    removeTemporaryFolder(kShareCacheFolder);
}

}  // namespace

QCoro::Task<> clearCaches() {
    // Not awaited, so the picture caches are cleared while this may still be running.
    detach(clearCacheStore());
    co_await clearPictureCaches();
    // Deleting folders blocks, so it runs on a pool thread.
    co_await runInPool(&removeTemporaryFolders);
    co_await CacheDataItemManage::clear();
}

}  // namespace qoru
