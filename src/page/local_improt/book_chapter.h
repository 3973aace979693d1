#pragma once

#include <QString>

namespace qoru {

/// A chapter as it was cut from a file.
struct BookChapter {
    QString name;
    QString text;

    bool operator==(const BookChapter&) const = default;
};

}  // namespace qoru
