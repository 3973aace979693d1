/*
 * Keeps header fields in a plain list, so order and repeats survive, and finds them by walking it.
 * Lookups, replacements and removals all compare names through `sameName`, which ignores case and
 * outer blanks. `set` leaves one value for a name, while `add` lets it repeat.
 */
#include "api/http/header_fields.h"

#include <algorithm>

#include "utils/json.h"

namespace qoru {

HeaderFields::HeaderFields(std::initializer_list<Field> fields) {
    // Goes through `set`, so of two entries with one name the later value wins.
    for (const auto& [name, value] : fields) set(name, value);
}

void HeaderFields::set(const QString& name, const QString& value) {
    const qsizetype index = indexOf(name);
    if (index < 0) return fields_.append({name, value});
    fields_[index].value = value;
    // Runs backwards, so that a removal does not shift the fields still to be checked. Setting "a"
    // to 3 in a:1, b:2, A:4 leaves a:3, b:2.
    for (qsizetype repeat = fields_.size() - 1; repeat > index; --repeat) {
        if (sameName(fields_[repeat].name, name)) fields_.removeAt(repeat);
    }
}

void HeaderFields::setAll(const HeaderFields& other) {
    for (const auto& [name, value] : other) set(name, value);
}

void HeaderFields::add(const QString& name, const QString& value) {
    fields_.append({name, value});
}

void HeaderFields::remove(QStringView name) {
    fields_.removeIf([name](const Field& field) { return sameName(field.name, name); });
}

std::optional<QString> HeaderFields::value(QStringView name) const {
    const qsizetype index = indexOf(name);
    return index >= 0 ? std::optional(fields_[index].value) : std::nullopt;
}

QStringList HeaderFields::values(QStringView name) const {
    QStringList values;
    for (const Field& field : fields_) {
        if (sameName(field.name, name)) values.append(field.value);
    }
    return values;
}

Json HeaderFields::toJson() const {
    Json object = Json::object();
    for (qsizetype index = 0; index < fields_.size(); ++index) {
        const QString& name = fields_[index].name;
        // Only the first field of a name writes the member, with all its values. If Set-Cookie
        // stands at 0 and 2, `indexOf` gives 0 for both, and the one at 2 is skipped.
        if (indexOf(name) == index) jsonAppendMember(object, name.toStdString(), values(name).join(QString()));
    }
    return object;
}

// Hand-written rules have blanks around names now and then; they never reach the wire.
bool HeaderFields::sameName(QStringView name, QStringView otherName) {
    name = name.trimmed();
    otherName = otherName.trimmed();
    return name.size() == otherName.size() && name.compare(otherName, Qt::CaseInsensitive) == 0;
}

qsizetype HeaderFields::indexOf(QStringView name) const {
    const auto found = std::ranges::find_if(fields_, [name](const Field& field) { return sameName(field.name, name); });
    return found == fields_.end() ? -1 : found - fields_.begin();
}

HeaderFields convertHeaders(const Json& value) {
    HeaderFields fields;
    if (!value.is_object()) return fields;
    for (const auto& [name, member] : value.items()) {
        // A number 5 becomes "5" and null becomes "null". Members whose names differ only in case
        // collapse into one field with the last value.
        fields.set(QString::fromStdString(name), member.is_string() ? member.get<QString>() : jsonEncode(member));
    }
    return fields;
}

}  // namespace qoru
