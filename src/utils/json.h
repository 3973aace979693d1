#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

#include "utils/error.h"
#include "utils/text.h"

// QString, QStringList and std::optional convert to and from Json like the standard types.

template <>
struct nlohmann::adl_serializer<QString> {
    static void to_json(ordered_json& json, const QString& text);
    static void from_json(const ordered_json& json, QString& text);
};

template <>
struct nlohmann::adl_serializer<QStringList> {
    static void to_json(ordered_json& json, const QStringList& texts);
    static void from_json(const ordered_json& json, QStringList& texts);
};

template <typename T>
struct nlohmann::adl_serializer<std::optional<T>> {
    static void to_json(ordered_json& json, const std::optional<T>& value) {
        json = value ? ordered_json(*value) : ordered_json();
    }
};

namespace qoru {

/// Objects keep the order of their keys, and 1 and 1.0 differ. Looking a key up is linear.
/// Initialise with `=` or parentheses: `Json copy{other}` makes an array.
using Json = nlohmann::ordered_json;

/// Copying, comparing and writing a value recurse, so nothing deeper than this is let in.
inline constexpr int kMaxJsonDepth = 512;

/// JSON text or UTF-8 that is not well-formed; the text says where, by line and column.
class JsonSyntaxError : public FormatError {
    using FormatError::FormatError;
};

/// Throws JsonSyntaxError for malformed JSON or UTF-8, and FormatError for nesting beyond kMaxJsonDepth
/// and for a value that would take more memory than its parse may (see ParseBudget).
/// Of two equal keys the later value wins; an escaped lone surrogate reads as U+FFFD.
Json jsonDecodeUtf8(QByteArrayView utf8);
Json jsonDecode(const QString& text);
/// Nothing for any text that jsonDecode refuses, whatever the reason.
std::optional<Json> tryJsonDecode(const QString& text);
/// Nothing for malformed text; throws LimitError for nesting or a size that would pass the parse's bounds,
/// which no repair of the text can help. For pages, which may be JSON or not.
std::optional<Json> jsonDecodeIfWellFormed(const QString& text);

/// Compact JSON text, with characters outside ASCII written as they are.
QString jsonEncode(const Json& value);
QByteArray jsonEncodeUtf8(const Json& value);

/// The same text as jsonEncode of the list, written straight from UTF-16 and several times faster,
/// for the paragraphs of whole books.
QString jsonEncodeTexts(const QStringList& texts);

/// The member of that key; null when it is missing or `object` is no object.
const Json& jsonMember(const Json& object, std::string_view key);

/// Adds a member whose key is known to be new, without searching for it.
void jsonAppendMember(Json& object, std::string key, Json value);

/// The value when it is of T's JSON kind, else nothing. T is QString, QStringList, qint64, double or
/// bool; an integer is no double, and 2.0 is no integer.
template <typename T>
std::optional<T> jsonAs(const Json& value);

template <>
std::optional<QString> jsonAs(const Json& value);
template <>
std::optional<QStringList> jsonAs(const Json& value);
template <>
std::optional<qint64> jsonAs(const Json& value);
template <>
std::optional<double> jsonAs(const Json& value);
template <>
std::optional<bool> jsonAs(const Json& value);

[[noreturn]] void throwWrongJsonKind(std::string_view name, const Json& value);

/// A member read strictly: nothing when it is missing or null, TypeError when it is of another kind.
template <typename T>
std::optional<T> jsonStrict(const Json& object, std::string_view key) {
    const Json& value = jsonMember(object, key);
    auto result = jsonAs<T>(value);
    if (!result && !value.is_null()) throwWrongJsonKind(key, value);
    return result;
}

/// Throws TypeError, which calls the value `name`, unless it is an object.
void requireJsonObject(const Json& value, std::string_view name);

/// A value as plain text, the way rules and messages show it: a text is itself, a list reads
/// "[a, b]" and an object "{key: value}".
QString textForm(const Json& value);

}  // namespace qoru
