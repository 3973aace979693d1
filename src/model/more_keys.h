#pragma once

#include <QList>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <optional>

// The filters that a search rule or a discover tab carries in its `moreKeys`. Every reader here
// throws for what it cannot read, and gives no partial result.

namespace qoru {

/// One choice of a filter.
struct Items {
    std::optional<QString> title;
    QString value;

    static Items fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

/// One filter, such as an order or a genre.
struct RequestFilters {
    QList<Items> items;          ///< Never empty after reading.
    std::optional<QString> key;  ///< The name under which the chosen value goes with the request.
    QString value;               ///< The chosen value; reading chooses the first.

    static RequestFilters fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
};

/// The filters of one tab.
struct ListFilters {
    std::optional<QString> title;
    QList<RequestFilters> requestFilters;

    /// "requestFilters" is an array of filters, or a text in which a line "title::value" is a choice,
    /// any other line is a key, and an empty line starts the next filter.
    static ListFilters fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;

    /// The `moreKeys` text of a rule with these filters.
    QString toMoreKeys() const;
};

/// The `moreKeys` of a rule from before tabs: one group of filters for each category.
struct ItemMoreKeys {
    std::optional<QList<ListFilters>> list;
    std::optional<bool> isWarp;

    /// Takes an object or null.
    static ItemMoreKeys fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
};

/// The filter with these "title::value" lines as its choices.
RequestFilters getFilters(const QStringList& lines, const QString& key);

}  // namespace qoru
