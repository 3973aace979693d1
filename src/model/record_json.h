#pragma once

#include "model/property.h"
#include "utils/json.h"

// What the records' JSON forms share.

namespace qoru {

namespace detail {

template <typename Field>
struct ValueOf {
    using Type = Field;
};

template <typename Value>
struct ValueOf<std::optional<Value>> {
    using Type = Value;
};

template <typename Value>
concept Plain = std::is_arithmetic_v<Value> || std::same_as<Value, QString> || std::same_as<Value, QStringList>;

}  // namespace detail

/// A plain value, a record, or a list of records; null for an absent one.
template <typename Value>
Json fieldJson(const Value& value) {
    if constexpr (detail::Plain<Value>) {
        return value;
    } else if constexpr (requires { value.has_value(); }) {
        return value ? fieldJson(*value) : Json();
    } else if constexpr (requires { value.toJson(); }) {
        return value.toJson();
    } else {
        Json array = Json::array();
        for (const auto& element : value) array.push_back(fieldJson(element));
        return array;
    }
}

/// What a value of the wrong JSON kind does.
enum class WrongKind { readsAsAbsent, throwsTypeError };

/// Sets the record's texts, numbers, flags and text lists from the members of their names. A field
/// whose member is absent keeps its value. Nested records are left to the caller.
template <Record T>
void readPlainFields(const Json& object, T& record, WrongKind wrongKind) {
    forEachProperty<T>([&](const auto& property) {
        auto& field = record.*property.member;
        using Value = typename detail::ValueOf<std::remove_reference_t<decltype(field)>>::Type;
        if constexpr (detail::Plain<Value>) {
            auto value = wrongKind == WrongKind::throwsTypeError ? jsonStrict<Value>(object, property.name)
                                                                 : jsonAs<Value>(jsonMember(object, property.name));
            if (value) field = std::move(*value);
        }
    });
}

/// The members that readPlainFields leaves out as being of the wrong kind, each named `prefix` + its key.
template <Record T>
void listWrongKinds(const Json& object, const QString& prefix, QStringList& names) {
    forEachProperty<T>([&](const auto& property) {
        using Field = std::remove_reference_t<decltype(std::declval<T&>().*property.member)>;
        using Value = typename detail::ValueOf<Field>::Type;
        if constexpr (detail::Plain<Value>) {
            const Json& value = jsonMember(object, property.name);
            if (!value.is_null() && !jsonAs<Value>(value)) names.append(prefix + QLatin1StringView(property.name));
        }
    });
}

/// A record of plain fields only, from a JSON object. Throws TypeError for another value and for a member
/// of the wrong kind; `name` names the record in the message.
template <Record T>
T plainRecordFromJson(const Json& json, std::string_view name) {
    requireJsonObject(json, name);
    T record;
    readPlainFields(json, record, WrongKind::throwsTypeError);
    return record;
}

/// The record as an object, without its absent fields and those that `drop(key, value)` names.
template <Record T, typename Drop>
Json recordJson(const T& record, Drop drop) {
    Json object = Json::object();
    forEachProperty<T>([&](const auto& property) {
        Json value = fieldJson(record.*property.member);
        if (value.is_null() || drop(property.name, value)) return;
        jsonAppendMember(object, std::string(property.name), std::move(value));
    });
    return object;
}

template <Record T>
Json recordJson(const T& record) {
    return recordJson(record, [](std::string_view, const Json&) { return false; });
}

}  // namespace qoru
