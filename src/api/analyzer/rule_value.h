#pragma once

#include <QStringList>

#include <memory>
#include <variant>
#include <vector>

#include "api/analyzer/html/html_element.h"
#include "utils/json.h"

namespace qoru {

/// A value inside a JSON document, which it keeps alive.
using SharedJson = std::shared_ptr<const Json>;

/// What rules are applied to and what their steps hand on: no value, a text, an element, a list of
/// values, or a JSON map, number or boolean. Pages and JSON documents are shared, never copied.
class RuleValue {
public:
    using List = std::vector<RuleValue>;

    RuleValue() = default;
    RuleValue(QString text) : value_(std::move(text)) {}
    RuleValue(HtmlElement element) : value_(std::move(element)) {}
    RuleValue(List items) : value_(std::move(items)) {}
    RuleValue(const QStringList& texts) : value_(List(texts.begin(), texts.end())) {}

    /// A JSON null becomes no value and a JSON string a text.
    static RuleValue fromJson(Json json);
    static RuleValue fromJson(SharedJson json);

    bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool isList() const;
    bool isMap() const;

    /// A list that holds elements, and nothing else.
    bool isElementList() const;

    /// Null when the value is something else.
    const QString* text() const { return std::get_if<QString>(&value_); }
    const HtmlElement* element() const { return std::get_if<HtmlElement>(&value_); }

    /// Of a text, list or map; 0 for the rest.
    qsizetype size() const;

    /// Whether a text, list or map holds nothing; true of no value. Throws TypeError for the rest.
    bool isEmpty() const;

    /// The items of a list; any other value is its own only item.
    List items() const&;
    List items() &&;

    /// As `textForm` of JSON; an element reads as its outer HTML.
    QString textForm() const;

    /// The text forms of `items`, joined.
    QString joined(QStringView separator) const;

    /// Never null. An element becomes its outer HTML.
    SharedJson toJson() const;

private:
    const Json* json() const;

    std::variant<std::monostate, QString, HtmlElement, List, SharedJson> value_;
};

}  // namespace qoru
