#include "utils/json.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <tuple>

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
/// searches and copies an ordered object for every new key, which is quadratic. It counts the memory that
/// it holds as it goes, which is well over ten times the text for some forms of JSON: each value, each
/// text, and each list's storage as it grows, when the old storage and the new one are held at once.
class Builder {
public:
    explicit Builder(size_t textSize) : budget_(qint64(textSize), kBytesPerByte, kBaseBytes) {}

    Json result;
    std::string error;

    bool null() { return add(nullptr); }
    bool boolean(bool value) { return add(value); }
    bool number_integer(std::int64_t value) { return add(value); }
    bool number_float(double value, const std::string&) { return add(value); }
    bool string(std::string& value) { return spend(textBytes(value)) && add(std::move(value)); }
    bool binary(Json::binary_t&) { return false; }

    bool number_unsigned(std::uint64_t value) {
        const bool fits = value <= std::uint64_t(std::numeric_limits<std::int64_t>::max());
        return fits ? add(std::int64_t(value)) : add(double(value));
    }

    bool key(std::string& name) {
        std::vector<std::string>& keys = open_.back().keys;
        if (!spend(qint64(name.size())) || !makeRoom(keys)) return false;
        keys.push_back(std::move(name));
        return true;
    }

    bool start_object(size_t) { return open(); }
    bool start_array(size_t) { return open(); }

    bool end_array() {
        // The list's storage moves into its value as it is, and stays counted.
        return add(close().values);
    }

    bool end_object() {
        Container container = close();
        std::vector<std::string>& keys = container.keys;
        if (!spend(qint64(keys.size()) * qint64(sizeof(Json::object_t::value_type)))) return false;
        Json::object_t members;
        members.reserve(keys.size());
        const auto values = container.values.begin();
        if (keys.size() <= kSmallObject) {
            for (size_t i = 0; i < keys.size(); ++i) {
                const auto same = std::ranges::find(members, keys[i], &Json::object_t::value_type::first);
                if (same == members.end()) {
                    members.emplace_back(std::move(keys[i]), std::move(values[i]));
                } else {
                    same->second = std::move(values[i]);
                }
            }
        } else {
            // Equal keys side by side, each run in the order of the text.
            const qint64 indexBytes = qint64(keys.size()) * qint64(sizeof(size_t)) + qint64(keys.size() / 8) + 1;
            if (!spend(indexBytes)) return false;
            std::vector<size_t> order(keys.size());
            std::iota(order.begin(), order.end(), 0);
            std::ranges::sort(order, [&](size_t a, size_t b) {
                return std::tuple(std::string_view(keys[a]), a) < std::tuple(std::string_view(keys[b]), b);
            });
            // Of equal keys, the first keeps its place and takes the last one's value.
            std::vector<bool> repeated(keys.size());
            for (size_t run = 0; run < order.size();) {
                size_t end = run + 1;
                while (end < order.size() && keys[order[end]] == keys[order[run]]) repeated[order[end++]] = true;
                if (end - run > 1) values[order[run]] = std::move(values[order[end - 1]]);
                run = end;
            }
            for (size_t i = 0; i < keys.size(); ++i) {
                if (!repeated[i]) members.emplace_back(std::move(keys[i]), std::move(values[i]));
            }
            budget_.giveBack(indexBytes);
        }
        const bool added = add(std::move(members));
        // The keys' texts have moved into the members; the two lists' storage goes with the container.
        budget_.giveBack(storageBytes(container.keys) + storageBytes(container.values));
        return added;
    }

    bool parse_error(size_t position, const std::string&, const Json::exception&) {
        errorAt = position;
        return false;
    }

    /// Where the text stopped making sense, counted in bytes from 1; absent when a bound ended the parse.
    std::optional<size_t> errorAt;

private:
    static constexpr size_t kSmallObject = 32;

    // By the counts below, a list of one-digit numbers takes 8 to 16 bytes a byte once built and 24 while its
    // storage last grows; lists of longer numbers, texts and small objects take less, and lists of empty
    // values more.
    static constexpr qint64 kBytesPerByte = 16;
    static constexpr qint64 kBaseBytes = 16 << 20;
    /// What a text takes on the heap besides its characters: the string itself, and the allocator's share.
    static constexpr qint64 kStringBytes = sizeof(std::string) + 16;
    /// What a list or an object takes on the heap besides its storage.
    static constexpr qint64 kContainerBytes = 64;
    /// The storage of a list starts with this many places.
    static constexpr size_t kFirstCapacity = 4;

    /// Short texts live inside their string, whose place in the value is counted with the value.
    static qint64 textBytes(const std::string& text) { return kStringBytes + qint64(text.size()); }

    template <typename T>
    static qint64 storageBytes(const std::vector<T>& list) {
        return qint64(list.capacity()) * qint64(sizeof(T));
    }

    bool spend(qint64 bytes) {
        if (budget_.take(bytes)) return true;
        error = budget_.tooLarge(u"JSON"_s).toStdString();
        return false;
    }

    /// Grows a full list the way the standard library would, but with the new storage counted beside the
    /// old one, which are both held while the elements move over.
    template <typename T>
    bool makeRoom(std::vector<T>& list) {
        if (list.size() < list.capacity()) return true;
        const size_t capacity = std::max(kFirstCapacity, list.capacity() * 2);
        const qint64 old = storageBytes(list);
        if (!spend(qint64(capacity) * qint64(sizeof(T)))) return false;
        list.reserve(capacity);
        budget_.giveBack(old);
        return true;
    }

    struct Container {
        std::vector<std::string> keys;
        Json::array_t values;
    };

    bool open() {
        if (open_.size() >= kMaxJsonDepth) {
            error = "JSON嵌套过深(超过 " + std::to_string(kMaxJsonDepth) + " 层)";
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
        if (open_.empty()) {
            result = std::move(value);
            return true;
        }
        Json::array_t& values = open_.back().values;
        if (!makeRoom(values)) return false;
        values.push_back(std::move(value));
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

struct Failure {
    std::string text;
    bool malformed = false;
};

/// The line and column of the byte at `position` (from 1), as an editor counts them: columns in characters.
std::string placeOf(QByteArrayView utf8, size_t position) {
    const qsizetype end = std::min(qsizetype(position), utf8.size());
    const QByteArrayView before = utf8.first(std::max<qsizetype>(end - 1, 0));
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    const auto line = before.count('\n') + 1;
    const auto column = QString::fromUtf8(utf8.sliced(lineStart, end - lineStart)).size();
    return "第" + std::to_string(line) + "行第" + std::to_string(std::max<qsizetype>(column, 1)) + "列";
}

std::optional<Json> parse(QByteArrayView utf8, Failure& failure) {
    {
        // What a failed parse holds is given back before anything else is tried.
        Builder builder(utf8.size());
        if (Json::sax_parse(utf8.begin(), utf8.end(), &builder)) return std::optional<Json>(std::move(builder.result));
        failure.malformed = builder.errorAt.has_value();
        failure.text = failure.malformed ? "JSON格式错误(" + placeOf(utf8, *builder.errorAt) + ")" : builder.error;
    }
    // A bound is met whatever the escapes, so only malformed text is worth repairing.
    if (!failure.malformed || !utf8.contains("\\u")) return std::nullopt;
    const QByteArray repaired = withoutLoneSurrogates(utf8.toByteArray());
    return repaired == utf8 ? std::nullopt : parse(repaired, failure);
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
    Failure failure;
    auto value = parse(utf8, failure);
    if (value) return std::move(*value);
    const QString text = QString::fromStdString(failure.text);
    if (failure.malformed) throw JsonSyntaxError(text);
    throw FormatError(text);
}

Json jsonDecode(const QString& text) {
    return jsonDecodeUtf8(text.toUtf8());
}

std::optional<Json> tryJsonDecode(const QString& text) {
    Failure failure;
    return parse(text.toUtf8(), failure);
}

std::optional<Json> jsonDecodeIfWellFormed(const QString& text) {
    Failure failure;
    auto value = parse(text.toUtf8(), failure);
    if (!value && !failure.malformed) throw LimitError(QString::fromStdString(failure.text));
    return value;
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
