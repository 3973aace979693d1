#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace qoru {

/// HTTP header fields in order. Names that differ only in case are one. A request has one value for each
/// name; a response may repeat a name, as sites do with Set-Cookie, and keeps every value.
class HeaderFields {
public:
    struct Field {
        QString name;
        QString value;
        bool operator==(const Field&) const = default;
    };

    HeaderFields() = default;
    HeaderFields(std::initializer_list<Field> fields);

    /// A field that is there already keeps its place and its spelling, and takes the place of its repeats.
    void set(const QString& name, const QString& value);
    void setAll(const HeaderFields& other);

    /// Another value, after those that the name has.
    void add(const QString& name, const QString& value);

    void remove(QStringView name);

    /// The first value of the name.
    std::optional<QString> value(QStringView name) const;
    QStringList values(QStringView name) const;

    bool isEmpty() const { return fields_.isEmpty(); }
    qsizetype size() const { return fields_.size(); }
    auto begin() const { return fields_.begin(); }
    auto end() const { return fields_.end(); }

    /// An object of texts, where the values of a repeated name are joined with nothing between them.
    nlohmann::ordered_json toJson() const;

    bool operator==(const HeaderFields&) const = default;

private:
    static bool sameName(QStringView name, QStringView otherName);
    qsizetype indexOf(QStringView name) const;

    QList<Field> fields_;
};

/// The members of a JSON object as header fields, where a value that is no text stands as its JSON
/// text. Anything but an object gives no fields.
HeaderFields convertHeaders(const nlohmann::ordered_json& value);

}  // namespace qoru
