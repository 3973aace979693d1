#pragma once

#include <QString>

#include "utils/error.h"
#include "utils/text.h"

namespace qoru {

/// Each target defines this. It may throw Error; anything else is a finding.
void fuzz(const QString& input);

}  // namespace qoru

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {  // NOLINT(misc-definitions-in-headers)
    try {
        qoru::fuzz(QString::fromUtf8(data, qsizetype(size)));
    } catch (const qoru::Error&) {
    }
    return 0;
}
