/*
 * Initialises the companion library only when needed, but resets the configuration and the cache
 * store on every call.
 */
#include "support/network.h"

#include "api/http/cache_store.h"
#include "companion_bridge/companion_lib.h"
#include "support/waiting.h"

namespace qoru {

void startNetwork() {
    if (!CompanionLib::initialized()) await(CompanionLib::init());
    httpSetConfig(0, {}, 0);
    closeCacheStore();
    await(initcacheStore());
}

}  // namespace qoru
