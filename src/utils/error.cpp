#include "utils/error.h"

#include <new>

namespace qoru {

QString errorText(const std::exception& error) {
    // The standard library's own texts mean nothing to a reader.
    if (dynamic_cast<const std::bad_alloc*>(&error)) return QStringLiteral("内存不足");
    if (dynamic_cast<const std::length_error*>(&error)) {
        return QStringLiteral("内容过大 (") + QString::fromUtf8(error.what()) + u')';
    }
    return QString::fromUtf8(error.what());
}

QString errorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        return errorText(thrown);
    }
}

}  // namespace qoru
