/*
 * Fixes a parse's memory limit at construction and words the message for passing it.
 */
#include "utils/parse_budget.h"

#include <algorithm>

#include "utils/text.h"

namespace qoru {

ParseBudget::ParseBudget(qint64 inputBytes, qint64 bytesPerByte, qint64 baseBytes)
    : limit_(std::min(ceiling().load(), baseBytes + bytesPerByte * inputBytes)) {}

QString ParseBudget::tooLarge(const QString& what) const {
    // The shift rounds down, and a limit under 1 MB is shown as 1, not 0.
    const qint64 megabytes = std::max<qint64>(1, limit_ >> 20);
    return u"%1内容过大，解析需要超过 %2 MB 内存"_s.arg(what).arg(megabytes);
}

std::atomic<qint64>& ParseBudget::ceiling() {
    static std::atomic<qint64> ceiling = kCeiling;
    return ceiling;
}

}  // namespace qoru
