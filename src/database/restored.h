#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace qoru {

/// What restoring one entry of a backup came to. A record that cannot be read is refused by itself, and
/// the others are stored; an entry that is no list of records is refused whole.
struct Restored {
    qsizetype count = 0;             ///< The records stored.
    std::optional<QString> refusal;  ///< Such as "恢复历史失败!格式不正确"; absent when the entry could be read.
    QStringList refusedRecords;      ///< Such as "恢复收藏失败!第 3 条:类型不正确(number)", one for each.
};

}  // namespace qoru
