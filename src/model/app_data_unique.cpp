/*
 * Hashes one fixed text, so all settings objects share one id.
 */
#include "model/app_data_unique.h"

#include "utils/text.h"

namespace qoru {

qint64 AppDataUnique::recordId() {
    return fastHash(u"AppDataUnique");
}

}  // namespace qoru
