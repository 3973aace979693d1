#include "api/http/header_fields.h"

#include "utils/json.h"

namespace qoru {

HeaderFields::HeaderFields(std::initializer_list<Field> fields) {
    for (const auto& [name, value] : fields) set(name, value);
}

void HeaderFields::set(const QString& name, const QString& value) {
    if (const qsizetype index = indexOf(name); index >= 0) {
        fields_[index].value = value;
    } else {
        fields_.append({name, value});
    }
}

void HeaderFields::setAll(const HeaderFields& other) {
    for (const auto& [name, value] : other) set(name, value);
}

void HeaderFields::remove(QStringView name) {
    if (const qsizetype index = indexOf(name); index >= 0) fields_.removeAt(index);
}

std::optional<QString> HeaderFields::value(QStringView name) const {
    const qsizetype index = indexOf(name);
    return index >= 0 ? std::optional(fields_[index].value) : std::nullopt;
}

Json HeaderFields::toJson() const {
    Json object = Json::object();
    for (const auto& [name, value] : fields_) jsonAppendMember(object, name.toStdString(), value);
    return object;
}

// Hand-written rules have blanks around names now and then; they never reach the wire.
qsizetype HeaderFields::indexOf(QStringView name) const {
    name = name.trimmed();
    for (qsizetype index = 0; index < fields_.size(); ++index) {
        const QStringView other = QStringView(fields_[index].name).trimmed();
        if (other.size() == name.size() && other.compare(name, Qt::CaseInsensitive) == 0) return index;
    }
    return -1;
}

HeaderFields convertHeaders(const Json& value) {
    HeaderFields fields;
    if (!value.is_object()) return fields;
    for (const auto& [name, member] : value.items()) {
        fields.set(QString::fromStdString(name), member.is_string() ? member.get<QString>() : jsonEncode(member));
    }
    return fields;
}

}  // namespace qoru
