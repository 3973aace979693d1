/*
 * Answers JSONPath rules from the document that parse stores. The public calls go through matches,
 * which pairs each hit with its value; they differ in how they shape the hits: one text, a list,
 * or the values themselves.
 */
#include "api/analyzer/analyzer_json_path.h"

#include "api/analyzer/compiled_cache.h"
#include "api/analyzer/json_path/json_path.h"
#include "utils/regexp.h"

namespace qoru {

void AnalyzerJSonPath::parse(const RuleValue& value, ParseCache& cache) {
    document_ = value.isList() || value.isMap() ? value.toJson() : cache.json(value.textForm());
    elements_ = value.isElementList() ? value.items() : RuleValue::List();
}

RuleValue AnalyzerJSonPath::getString(const QString& rule) {
    return text(rule);
}

RuleValue AnalyzerJSonPath::getStringList(const QString& rule) {
    RuleValue value = getElements(rule);
    // A single match "a,b" becomes two items; several matches stay as they are.
    if (value.text()) return value.text()->split(u',');
    return value;
}

RuleValue AnalyzerJSonPath::getElements(const QString& rule) {
    RuleValue::List values = matches(rule);
    if (values.size() == 1) return std::move(values.front());
    return values;
}

RuleValue::List AnalyzerJSonPath::matches(const QString& path) const {
    RuleValue::List values;
    for (const Json* match : compiled<JsonPath>(trim(path))->select(*document_)) {
        if (elements_.empty()) {
            values.push_back(RuleValue::fromJson(SharedJson(document_, match)));
        } else {
            // The items of a JSON array lie side by side, so the distance from the first is the
            // index: a match on the third item gives 2, hence elements_[2]. The root stands for
            // the whole list.
            values.push_back(match == document_.get() ? RuleValue(elements_) : elements_[match - &document_->front()]);
        }
    }
    return values;
}

QString AnalyzerJSonPath::text(const QString& rule) const {
    if (rule.contains(u"{$.")) {
        static const RegExp embeddedPath(uR"(\{(\$\.[^\}]+)\})"_s);
        // With {"a":"x","b":"y"}, "{$.a}/{$.b}" becomes "x/y"; each path is evaluated by this same
        // method, without its braces.
        return embeddedPath.replaceAll(rule, [this](const RegExpMatch& match) { return text(*match.group(1)); });
    }
    QString text;
    for (const RuleValue& value : matches(rule)) text += value.joined(kItemSeparator);
    return text;
}

}  // namespace qoru
