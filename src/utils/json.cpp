#include "utils/json.h"

#include <QLocale>

#include <cmath>
#include <limits>
#include <unordered_map>

#include "utils/parse_budget.h"

using nlohmann::ordered_json;

void nlohmann::adl_serializer<QString>::to_json(ordered_json& json, const QString& text) {
    json = text.toStdString();
}

void nlohmann::adl_serializer<QString>::from_json(const ordered_json& json, QString& text) {
    const auto& utf8 = json.get_ref<const std::string&>();
    text = QString::fromStdString(utf8);
    // Qt takes a leading U+FEFF for a byte-order mark and drops it.
    if (utf8.starts_with("\xEF\xBB\xBF")) text.prepend(QChar::ByteOrderMark);
}

void nlohmann::adl_serializer<QStringList>::to_json(ordered_json& json, const QStringList& texts) {
    json = ordered_json::array();
    for (const QString& text : texts) json.push_back(text);
}

void nlohmann::adl_serializer<QStringList>::from_json(const ordered_json& json, QStringList& texts) {
    texts.clear();
    for (const auto& text : json.get_ref<const ordered_json::array_t&>()) texts.append(text.get<QString>());
}

namespace qoru {
namespace {

/// Builds a value from the parser's events. The library's own builder has no depth limit, and it
/// searches and copies an ordered object for every new key, which is quadratic. It counts the memory of
/// what it builds, which is well over ten times the text for some forms of JSON.
class Builder {
public:
    explicit Builder(size_t textSize) : budget_(qint64(textSize), kBytesPerByte, kBaseBytes) {}

    Json result;
    std::string error;

    bool null() { return add(nullptr); }
    bool boolean(bool value) { return add(value); }
    bool number_integer(std::int64_t value) { return add(value); }
    bool number_float(double value, const std::string&) { return add(value); }
    bool string(std::string& value) { return spend(kStringBytes + value.size()) && add(std::move(value)); }
    bool binary(Json::binary_t&) { return false; }

    bool number_unsigned(std::uint64_t value) {
        const bool fits = value <= std::uint64_t(std::numeric_limits<std::int64_t>::max());
        return fits ? add(std::int64_t(value)) : add(double(value));
    }

    bool key(std::string& name) {
        if (!spend(kMemberBytes + name.size())) return false;
        open_.back().keys.push_back(std::move(name));
        return true;
    }

    bool start_object(size_t) { return open(); }
    bool start_array(size_t) { return open(); }
    bool end_array() { return add(close().values); }

    bool end_object() {
        Container container = close();
        Json::object_t members;
        members.reserve(container.keys.size());
        const auto values = container.values.begin();
        if (container.keys.size() <= kSmallObject) {
            for (size_t i = 0; i < container.keys.size(); ++i) members[container.keys[i]] = std::move(values[i]);
        } else {
            std::unordered_map<std::string_view, size_t> places;
            for (size_t i = 0; i < container.keys.size(); ++i) {
                const auto [place, isNew] = places.try_emplace(container.keys[i], members.size());
                if (isNew) members.emplace_back(container.keys[i], nullptr);
                members.begin()[place->second].second = std::move(values[i]);
            }
        }
        return add(std::move(members));
    }

    bool parse_error(size_t position, const std::string&, const Json::exception&) {
        error = "JSON格式错误(第" + std::to_string(position) + "字节)";
        return false;
    }

private:
    static constexpr size_t kSmallObject = 32;

    // By the counts below, lists of numbers take 8 bytes a byte and lists of small objects 10 to 13; lists of
    // empty values take 20 and more.
    static constexpr qint64 kBytesPerByte = 16;
    static constexpr qint64 kBaseBytes = 16 << 20;
    /// What a value, a string, an object's member and a list or an object take besides their text.
    static constexpr qint64 kValueBytes = sizeof(Json);
    static constexpr qint64 kStringBytes = sizeof(std::string) + 16;
    static constexpr qint64 kMemberBytes = sizeof(Json::object_t::value_type) + sizeof(std::string) + 16;
    static constexpr qint64 kContainerBytes = 64;

    bool spend(qint64 bytes) {
        if (budget_.take(bytes)) return true;
        error = budget_.tooLarge(u"JSON"_s).toStdString();
        return false;
    }

    struct Container {
        std::vector<std::string> keys;
        Json::array_t values;
    };

    bool open() {
        if (open_.size() >= kMaxJsonDepth) {
            error = "JSON嵌套过深";
            return false;
        }
        if (!spend(kContainerBytes)) return false;
        open_.emplace_back();
        return true;
    }

    Container close() {
        Container container = std::move(open_.back());
        open_.pop_back();
        return container;
    }

    bool add(Json value) {
        if (!spend(kValueBytes)) return false;
        if (open_.empty()) {
            result = std::move(value);
        } else {
            open_.back().values.push_back(std::move(value));
        }
        return true;
    }

    std::vector<Container> open_;
    ParseBudget budget_;
};

/// The code unit of the \uXXXX escape at `at`, or 0.
char16_t escapedUnit(const QByteArray& json, qsizetype at) {
    if (at + 6 > json.size() || json[at] != '\\' || json[at + 1] != 'u') return 0;
    return QByteArrayView(json).sliced(at + 2, 4).toUShort(nullptr, 16);
}

/// Sites cut texts in the middle of an emoji. That is valid JSON, but the parser refuses it.
QByteArray withoutLoneSurrogates(QByteArray json) {
    for (qsizetype at = json.indexOf('\\'); at >= 0; at = json.indexOf('\\', at + 2)) {
        const char16_t unit = escapedUnit(json, at);
        if (QChar::isHighSurrogate(unit) && QChar::isLowSurrogate(escapedUnit(json, at + 6))) {
            at += 6;
        } else if (QChar::isSurrogate(unit)) {
            json.replace(at + 2, 4, "fffd");
        }
    }
    return json;
}

std::optional<Json> parse(QByteArrayView utf8, std::string& error) {
    Builder builder(utf8.size());
    if (Json::sax_parse(utf8.begin(), utf8.end(), &builder)) return std::optional<Json>(std::move(builder.result));
    error = builder.error;
    const QByteArray repaired = withoutLoneSurrogates(utf8.toByteArray());
    return repaired == utf8 ? std::nullopt : parse(repaired, error);
}

std::string dump(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

/// Escapes as the JSON library's writer does: the short forms for the usual controls, "\\u00xx" for the
/// rest. A lone surrogate becomes "?", as in Qt's UTF-8, which that writer is given.
void appendQuoted(QString& json, QStringView text) {
    static constexpr char kHexDigits[] = "0123456789abcdef";
    json += u'"';
    qsizetype copied = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t c = text[at].unicode();
        if (c >= u' ' && c != u'"' && c != u'\\' && !QChar::isSurrogate(c)) continue;
        if (QChar::isHighSurrogate(c) && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
            ++at;
            continue;
        }
        json += text.sliced(copied, at - copied);
        copied = at + 1;
        switch (c) {
        case u'"': json += uR"(\")"; break;
        case u'\\': json += uR"(\\)"; break;
        case u'\b': json += uR"(\b)"; break;
        case u'\f': json += uR"(\f)"; break;
        case u'\n': json += uR"(\n)"; break;
        case u'\r': json += uR"(\r)"; break;
        case u'\t': json += uR"(\t)"; break;
        default:
            if (QChar::isSurrogate(c)) {
                json += u'?';
            } else {
                json += u"\\u00";
                json += QLatin1Char(kHexDigits[c >> 4]);
                json += QLatin1Char(kHexDigits[c & 0xF]);
            }
        }
    }
    json += text.sliced(copied);
    json += u'"';
}

/// The shortest decimal form that reads back the same, with ".0" on a whole number.
QString realText(double value) {
    if (std::isnan(value)) return u"NaN"_s;
    if (std::isinf(value)) return value > 0 ? u"Infinity"_s : u"-Infinity"_s;
    const double size = std::abs(value);
    if (size != 0 && (size < 1e-6 || size >= 1e21)) {
        return QString::number(value, 'e', QLocale::FloatingPointShortest).replace("e-0"_L1, "e-"_L1);
    }
    const QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    return text.contains(u'.') ? text : text + u".0"_s;
}

}  // namespace

Json jsonDecodeUtf8(QByteArrayView utf8) {
    std::string error;
    auto value = parse(utf8, error);
    if (!value) throw FormatError(QString::fromStdString(error));
    return std::move(*value);
}

Json jsonDecode(const QString& text) {
    return jsonDecodeUtf8(text.toUtf8());
}

std::optional<Json> tryJsonDecode(const QString& text) {
    std::string error;
    return parse(text.toUtf8(), error);
}

QString jsonEncode(const Json& value) {
    return QString::fromStdString(dump(value));
}

QByteArray jsonEncodeUtf8(const Json& value) {
    return QByteArray::fromStdString(dump(value));
}

QString jsonEncodeTexts(const QStringList& texts) {
    // Each text with its quotes and comma, and the brackets; escapes are rare.
    qsizetype size = 2;
    for (const QString& text : texts) size += text.size() + 3;
    QString json;
    json.reserve(size);
    json += u'[';
    for (const QString& text : texts) {
        if (json.size() > 1) json += u',';
        appendQuoted(json, text);
    }
    json += u']';
    return json;
}

const Json& jsonMember(const Json& object, std::string_view key) {
    static const Json null;
    if (!object.is_object()) return null;
    for (const auto& [name, value] : object.get_ref<const Json::object_t&>()) {
        if (name == key) return value;
    }
    return null;
}

void jsonAppendMember(Json& object, std::string key, Json value) {
    auto& members = object.get_ref<Json::object_t&>();
    if (members.size() == members.capacity()) {
        // The keys are const, so a vector that grows by itself would copy every value deeply.
        Json::object_t larger;
        larger.reserve(std::max<size_t>(8, 2 * members.size()));
        for (auto& member : members) larger.emplace_back(member.first, std::move(member.second));
        members.swap(larger);
    }
    members.emplace_back(std::move(key), std::move(value));
}

template <>
std::optional<QString> jsonAs(const Json& value) {
    return value.is_string() ? std::optional(value.get<QString>()) : std::nullopt;
}

template <>
std::optional<QStringList> jsonAs(const Json& value) {
    const bool fits = value.is_array() && std::all_of(value.begin(), value.end(), std::mem_fn(&Json::is_string));
    return fits ? std::optional(value.get<QStringList>()) : std::nullopt;
}

template <>
std::optional<qint64> jsonAs(const Json& value) {
    return value.is_number_integer() ? std::optional(value.get<qint64>()) : std::nullopt;
}

template <>
std::optional<double> jsonAs(const Json& value) {
    return value.is_number_float() ? std::optional(value.get<double>()) : std::nullopt;
}

template <>
std::optional<bool> jsonAs(const Json& value) {
    return value.is_boolean() ? std::optional(value.get<bool>()) : std::nullopt;
}

void throwWrongJsonKind(std::string_view name, const Json& value) {
    throw TypeError(u"%1 的类型不正确(%2)"_s.arg(QString::fromUtf8(name.data(), qsizetype(name.size())),
                                                 QLatin1StringView(value.type_name())));
}

void requireJsonObject(const Json& value, std::string_view name) {
    if (!value.is_object()) throwWrongJsonKind(name, value);
}

QString textForm(const Json& value) {
    if (value.is_string()) return value.get<QString>();
    if (value.is_number_float()) return realText(value.get<double>());
    if (!value.is_structured()) return jsonEncode(value);

    QStringList parts;
    for (auto it = value.begin(); it != value.end(); ++it) {
        parts.append(value.is_object() ? QString::fromStdString(it.key()) + u": "_s + textForm(*it) : textForm(*it));
    }
    const QString joined = parts.join(u", "_s);
    return value.is_object() ? u'{' + joined + u'}' : u'[' + joined + u']';
}

}  // namespace qoru
