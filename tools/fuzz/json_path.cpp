/*
 * Evaluates the input, put after a fixed "$", as a JSONPath on one constant document.
 */
#include "api/analyzer/json_path/json_path.h"

#include "fuzz.h"

void qoru::fuzz(const QString& input) {
    static const Json document = jsonDecode(uR"([{"a": [1, 2.5, "a"], "b": {"a": null}}, [], "b", true])"_s);
    JsonPath(u'$' + input).select(document);
}
