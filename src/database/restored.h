#pragma once

#include <QString>

#include <optional>

namespace qoru {

/// What restoring one entry of a backup came to: every record of it stored, or none and why not.
struct Restored {
    qsizetype count = 0;
    std::optional<QString> refusal;  ///< Such as "恢复历史失败!格式不正确"; absent when the records are stored.
};

}  // namespace qoru
