#pragma once

#include <QString>

namespace qoru {

struct Voice {
    QString locale;  ///< Such as "en-GB". That of every Mandarin and Cantonese voice begins with "zh-".
    QString name;

    bool operator==(const Voice&) const = default;
};

}  // namespace qoru
