/*
 * Holds one value in a variant and converts it to items, text or JSON. fromJson turns JSON strings
 * and nulls into a text and no value, so the other methods need not look for them in JSON. A list
 * is either a List or a JSON array, and isList, size and items treat both alike.
 */
#include "api/analyzer/rule_value.h"

#include <algorithm>

namespace qoru {

RuleValue RuleValue::fromJson(Json json) {
    return fromJson(std::make_shared<const Json>(std::move(json)));
}

RuleValue RuleValue::fromJson(SharedJson json) {
    if (json->is_string()) return json->get<QString>();
    RuleValue value;
    if (!json->is_null()) value.value_ = std::move(json);
    return value;
}

const Json* RuleValue::json() const {
    const auto* shared = std::get_if<SharedJson>(&value_);
    return shared ? shared->get() : nullptr;
}

bool RuleValue::isList() const {
    return std::holds_alternative<List>(value_) || (json() && json()->is_array());
}

bool RuleValue::isMap() const {
    return json() && json()->is_object();
}

bool RuleValue::isElementList() const {
    const auto* list = std::get_if<List>(&value_);
    // An empty list needs its own test, because all_of is true of it.
    return list && !list->empty() && std::ranges::all_of(*list, &RuleValue::element);
}

qsizetype RuleValue::size() const {
    if (text()) return text()->size();
    if (const auto* list = std::get_if<List>(&value_)) return std::ssize(*list);
    return isList() || isMap() ? std::ssize(*json()) : 0;
}

bool RuleValue::isEmpty() const {
    // A number, a boolean or an element throws, although size gives 0 for it.
    if (!isNull() && !text() && !isList() && !isMap()) throw TypeError(u"列表规则的结果不是列表: "_s + textForm());
    return size() == 0;
}

RuleValue::List RuleValue::items() const& {
    if (const auto* list = std::get_if<List>(&value_)) return *list;
    if (!isList()) return List(1, *this);
    const auto& array = std::get<SharedJson>(value_);
    List items;
    items.reserve(array->size());
    // The aliasing constructor points at the item but shares ownership of the whole document, so
    // the item outlives `array` without a copy.
    for (const Json& item : *array) items.push_back(fromJson(SharedJson(array, &item)));
    return items;
}

RuleValue::List RuleValue::items() && {
    auto* list = std::get_if<List>(&value_);
    // Inside this method *this is an lvalue, so items() picks the const& overload and does not
    // recurse.
    return list ? std::move(*list) : items();
}

QString RuleValue::textForm() const {
    if (text()) return *text();
    if (element()) return element()->outerHtml();
    if (json()) return qoru::textForm(*json());
    // Only no value and a List are left here; the texts "a" and "b" read as "[a, b]".
    return isNull() ? u"null"_s : u'[' + joined(u", ") + u']';
}

QString RuleValue::joined(QStringView separator) const {
    QStringList texts;
    for (const RuleValue& item : items()) texts.append(item.textForm());
    return texts.join(separator);
}

SharedJson RuleValue::toJson() const {
    if (json()) return std::get<SharedJson>(value_);
    if (isNull()) return std::make_shared<const Json>();
    if (!isList()) return std::make_shared<const Json>(textForm());
    Json array = Json::array();
    // Nested lists recurse, and an item without a value becomes a JSON null, so positions are
    // kept.
    for (const RuleValue& item : std::get<List>(value_)) array.push_back(*item.toJson());
    return std::make_shared<const Json>(std::move(array));
}

}  // namespace qoru
