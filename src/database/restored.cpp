#include "database/repository.h"

namespace qoru::repository::detail {
namespace {

/// Enough of a name to know the record by, however long the name is.
constexpr qsizetype kShownNameLength = 20;

QString shortened(const QString& name) {
    return name.size() <= kShownNameLength ? name : name.left(kShownNameLength) + u'…';
}

}  // namespace

QString restoredRecordName(const Json& entry, qsizetype place, const std::string& key, const Json& element) {
    if (entry.is_object()) return shortened(QString::fromStdString(key));
    QString name = u"第 %1 条"_s.arg(place + 1);
    for (const char* member : {"name", "keyWord"}) {
        const Json& value = jsonMember(element, member);
        if (value.is_string()) return name + u"《%1》"_s.arg(shortened(value.get<QString>()));
    }
    return name;
}

}  // namespace qoru::repository::detail
