/*
 * Reads the filters of a rule from JSON or from plain text and writes them back as JSON. Both
 * forms end in filterOf, which refuses a filter without choices and selects the first one. An
 * error in any part is thrown through all the readers above it, so one bad choice fails the whole
 * reading.
 */
#include "model/more_keys.h"

#include <algorithm>

#include "model/record_json.h"
#include "utils/log.h"

namespace qoru {
namespace {

constexpr auto kChoiceSeparator = "::"_L1;

/// The elements of an array, skipping null; none for any other value.
template <typename T>
QList<T> readList(const Json& array) {
    QList<T> list;
    if (!array.is_array()) return list;
    for (const Json& element : array) {
        if (!element.is_null()) list.append(T::fromJson(element));
    }
    return list;
}

RequestFilters filterOf(const QList<Items>& items, const std::optional<QString>& key) {
    if (items.isEmpty()) throw FormatError(u"筛选项 %1 没有选项"_s.arg(key.value_or(QString())));
    return {items, key, items.first().value};
}

bool isChoice(const QString& line) {
    return line.contains(kChoiceSeparator);
}

QList<RequestFilters> readFilterText(const QString& text) {
    const QStringList blocks = text.split(u"\n\n"_s);
    // Without an empty line the text is one filter, and its key is the last line without "::". The
    // lines "sort", "New::new", "Hot::hot" give the key "sort" and two choices; choices alone get
    // the key "filter".
    if (blocks.size() == 1) {
        const QStringList lines = text.split(u'\n');
        const auto key = std::find_if_not(lines.rbegin(), lines.rend(), isChoice);
        const QStringList choices(std::find_if(lines.begin(), lines.end(), isChoice), lines.end());
        return {getFilters(choices, key == lines.rend() ? u"filter"_s : *key)};
    }

    QList<RequestFilters> filters;
    for (const QString& block : blocks) {
        QStringList lines = block.split(u'\n');
        // With several blocks, the first line of each is its key, whatever it contains. An empty
        // block, as after a trailing empty line, has no choices and throws.
        const QString key = lines.first();
        lines.removeAll(key);
        filters.append(getFilters(lines, key));
    }
    return filters;
}

}  // namespace

Items Items::fromJson(const Json& json) {
    requireJsonObject(json, "items");
    const Json& value = jsonMember(json, "value");
    // Ids are often written as integers, so these count as well as texts. A fraction, a boolean or
    // null becomes the text "null" instead of failing.
    const bool usable = value.is_string() || value.is_number_integer();
    return {jsonAs<QString>(jsonMember(json, "title")), usable ? textForm(value) : u"null"_s};
}

Json Items::toJson() const {
    return {{"title", title}, {"value", value}};
}

QString Items::toString() const {
    return jsonEncode(toJson());
}

RequestFilters RequestFilters::fromJson(const Json& json) {
    requireJsonObject(json, "requestFilters");
    // A stored "value" is not read back: the choice returns to the first item.
    return filterOf(readList<Items>(jsonMember(json, "items")), jsonAs<QString>(jsonMember(json, "key")));
}

Json RequestFilters::toJson() const {
    return {{"items", fieldJson(items)}, {"key", key}, {"value", value}};
}

ListFilters ListFilters::fromJson(const Json& json) {
    requireJsonObject(json, "list");
    const Json& filters = jsonMember(json, "requestFilters");
    // A text selects the line format; otherwise the filters are read as an array, and any other
    // kind gives an empty list.
    const auto text = jsonAs<QString>(filters);
    if (text) logLine(u"_requestFilters:"_s + *text);
    return {jsonAs<QString>(jsonMember(json, "title")),
            text ? readFilterText(*text) : readList<RequestFilters>(filters)};
}

Json ListFilters::toJson() const {
    return {{"title", title}, {"requestFilters", fieldJson(requestFilters)}};
}

QString ListFilters::toMoreKeys() const {
    return jsonEncode({{"requestFilters", fieldJson(requestFilters)}});
}

ItemMoreKeys ItemMoreKeys::fromJson(const Json& json) {
    if (!json.is_null()) requireJsonObject(json, "moreKeys");
    const Json& list = jsonMember(json, "list");
    // Without an array the list stays absent, which differs from an empty one.
    return list.is_array() ? ItemMoreKeys{readList<ListFilters>(list)} : ItemMoreKeys{};
}

Json ItemMoreKeys::toJson() const {
    return {{"list", fieldJson(list)}, {"isWarp", isWarp}};
}

RequestFilters getFilters(const QStringList& lines, const QString& key) {
    QList<Items> items;
    for (const QString& line : lines) {
        const QStringList pieces = line.split(kChoiceSeparator);
        // Empty pieces are kept, so "All::" is a choice with an empty value, while a line without
        // "::" throws.
        if (pieces.size() < 2) throw FormatError(u"筛选选项缺少 \"::\": %1"_s.arg(line));
        items.append({pieces[0], pieces[1]});
    }
    return filterOf(items, key);
}

}  // namespace qoru
