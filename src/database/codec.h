#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>

#include "database/cbor.h"
#include "database/sqlite.h"
#include "model/chapter_item.h"
#include "utils/text.h"

// The stored form of every record, driven by its property table: a CBOR map from property names to
// values, without the null ones. A property that a stored record lacks reads as null, or as the
// field's default where the field cannot be null; one that the table lacks is passed over. So records
// stay readable when a type gains properties.

namespace qoru::codec {

/// Keeps chapter lists apart from the records that hold them, so that reading or saving a favorite
/// costs the same however long its list is.
class ChapterShelf {
public:
    virtual ~ChapterShelf() = default;

    /// Stores the list unless it is there already, and gives its key.
    virtual QByteArray keep(const ChapterList& chapters) = 0;

    /// The list under that key, read at its first use.
    virtual ChapterList find(qsizetype size, const QString& lastName, const QByteArray& key) = 0;
};

struct Writer : CborWriter {
    ChapterShelf& shelf;
};

struct Reader : CborReader {
    ChapterShelf& shelf;
};

namespace detail {

template <typename T>
concept Optional = requires(T value) {
    value.has_value();
};

template <typename T>
concept List = std::same_as<T, QList<typename T::value_type>>;

template <Record T>
constexpr int kPropertyCount = std::tuple_size_v<decltype(kProperties<T>)>;

/// For each property id, the place in the table: ids count the properties in the order of their names.
template <Record T>
constexpr auto kPlaces = [] {
    std::array<std::pair<std::string_view, int>, kPropertyCount<T>> places;
    int place = 0;
    forEachProperty<T>([&](const auto& property) {
        places[place] = {property.name, place};
        ++place;
    });
    std::sort(places.begin(), places.end());
    return places;
}();

template <Record T, size_t kId>
constexpr auto kProperty = std::get<kPlaces<T>[kId].second>(kProperties<T>);

template <Record T, typename Visit>
void forEachInIdOrder(Visit visit) {
    [&]<size_t... kIds>(std::index_sequence<kIds...>) {
        (visit(kProperty<T, kIds>), ...);
    }
    (std::make_index_sequence<kPropertyCount<T>>());
}

/// The smallest integer and NaN count as null too.
template <typename Value>
bool isNull(const Value& value) {
    if constexpr (Optional<Value>) {
        return !value || isNull(*value);
    } else if constexpr (std::same_as<Value, qint64>) {
        return value == std::numeric_limits<qint64>::min();
    } else if constexpr (std::same_as<Value, double>) {
        return std::isnan(value);
    } else {
        return false;
    }
}

}  // namespace detail

/// An upper bound of the stored size in bytes.
template <typename Value>
qsizetype estimateSize(const Value& value) {
    constexpr qsizetype kHead = 9;
    constexpr qsizetype kLongestKeyOrName = 64;
    qsizetype size = kHead;
    if constexpr (detail::Optional<Value>) {
        if (value) size = estimateSize(*value);
    } else if constexpr (std::same_as<Value, QString>) {
        size += 3 * value.size();
    } else if constexpr (detail::List<Value>) {
        for (const auto& element : value) size += estimateSize(element);
    } else if constexpr (Record<Value>) {
        forEachProperty<Value>([&](const auto& property) {
            size += 2 + qsizetype(property.name.size()) + estimateSize(std::invoke(property.member, value));
        });
    } else if constexpr (!std::is_arithmetic_v<Value>) {
        size += kLongestKeyOrName;
    }
    return size;
}

template <typename Value>
void serialize(Writer& writer, const Value& value) {
    if constexpr (detail::Optional<Value>) {
        serialize(writer, *value);
    } else if constexpr (std::is_enum_v<Value>) {
        writer.writeName(storedNames(value)[size_t(value)]);
    } else if constexpr (detail::List<Value>) {
        writer.beginArray(value.size());
        for (const auto& element : value) serialize(writer, element);
    } else if constexpr (std::same_as<Value, ChapterList>) {
        writer.beginArray(3);
        writer.write(qint64(value.size()));
        writer.write(value.lastName());
        writer.writeBytes(value.isEmpty() ? QByteArray() : writer.shelf.keep(value));
    } else if constexpr (Record<Value>) {
        writer.beginMap();
        detail::forEachInIdOrder<Value>([&](const auto& property) {
            const auto& field = std::invoke(property.member, value);
            if (detail::isNull(field)) return;
            writer.writeName(property.name);
            serialize(writer, field);
        });
        writer.endMap();
    } else {
        writer.write(value);
    }
}

template <typename Value>
void deserialize(Reader& reader, Value& value);

/// Reads the value of the property with this id into its field.
template <Record T>
void deserializeProp(Reader& reader, int id, T& record) {
    static constexpr auto kReaders = []<size_t... kIds>(std::index_sequence<kIds...>) {
        return std::array<void (*)(Reader&, T&), sizeof...(kIds)>{[](Reader& from, T& into) {
            constexpr auto kMember = detail::kProperty<T, kIds>.member;
            if constexpr (std::is_member_function_pointer_v<decltype(kMember)>) {
                from.skipValue();
            } else {
                deserialize(from, into.*kMember);
            }
        }...};
    }
    (std::make_index_sequence<detail::kPropertyCount<T>>());

    if (id < 0 || id >= detail::kPropertyCount<T>) throw DatabaseError(u"Unknown property with id %1"_s.arg(id));
    kReaders[id](reader, record);
}

namespace detail {

template <Record T>
void deserializeRecord(Reader& reader, T& record) {
    forEachProperty<T>([&](const auto& property) {
        if constexpr (requires { (record.*property.member).reset(); }) (record.*property.member).reset();
    });

    constexpr auto& kNames = kPlaces<T>;
    reader.beginMap();
    for (auto next = kNames.begin(); !reader.takeEndOfMap();) {
        const std::string_view name = reader.readName();
        // Properties are written in id order, so the search ends at once or nearly so.
        const auto found = std::find_if(next, kNames.end(), [&](const auto& entry) { return entry.first == name; });
        if (found == kNames.end()) {
            reader.skipValue();
        } else {
            deserializeProp(reader, int(found - kNames.begin()), record);
            next = found + 1;
        }
    }
}

/// A name that is no value of the enumeration reads as null.
template <typename Enum>
void deserializeEnum(Reader& reader, std::optional<Enum>& value) {
    const auto names = storedNames(Enum());
    const auto found = std::find(names.begin(), names.end(), reader.readName());
    if (found != names.end()) value = Enum(found - names.begin());
}

inline ChapterList deserializeChapters(Reader& reader) {
    qint64 size = 0;
    QString lastName;
    if (reader.beginArray() != 3) throwDamagedRecord();
    reader.read(size);
    reader.read(lastName);
    const QByteArray key = reader.readBytes().toByteArray();
    if (size < 0) throwDamagedRecord();
    return size == 0 ? ChapterList() : reader.shelf.find(size, lastName, key);
}

}  // namespace detail

/// Reads into a value fresh from its default constructor.
template <typename Value>
void deserialize(Reader& reader, Value& value) {
    if (reader.takeNull()) return;
    if constexpr (detail::Optional<Value>) {
        if constexpr (std::is_enum_v<typename Value::value_type>) {
            detail::deserializeEnum(reader, value);
        } else {
            deserialize(reader, value.emplace());
        }
    } else if constexpr (detail::List<Value>) {
        const qsizetype size = reader.beginArray();
        value.reserve(size);
        while (value.size() < size) deserialize(reader, value.emplaceBack());
    } else if constexpr (std::same_as<Value, ChapterList>) {
        value = detail::deserializeChapters(reader);
    } else if constexpr (Record<Value>) {
        detail::deserializeRecord(reader, value);
    } else {
        reader.read(value);
    }
}

template <typename Value>
QByteArray encode(const Value& value, ChapterShelf& shelf) {
    Writer writer{CborWriter(estimateSize(value)), shelf};
    serialize(writer, value);
    return writer.bytes();
}

/// Throws DatabaseError when the bytes are damaged.
template <typename Value>
Value decode(QByteArrayView bytes, ChapterShelf& shelf) {
    Reader reader{CborReader(bytes), shelf};
    Value value;
    deserialize(reader, value);
    reader.expectEnd();
    return value;
}

}  // namespace qoru::codec
