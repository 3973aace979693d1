#pragma once

#include "api/analyzer/analyzer.h"

namespace qoru {

/// JSONPath steps.
class AnalyzerJSonPath : public Analyzer {
public:
    void parse(const RuleValue& value, ParseCache& cache) override;

    /// The texts of all matches in a row. The rule may be a template such as "{$.name}-{$.author}".
    RuleValue getString(const QString& rule) override;

    /// As getElements, but a text is split at its commas.
    RuleValue getStringList(const QString& rule) override;

    /// The only match itself, or else the list of matches.
    RuleValue getElements(const QString& rule) override;

private:
    RuleValue::List matches(const QString& path) const;
    QString text(const QString& rule) const;

    SharedJson document_;
    RuleValue::List elements_;  ///< When the input is a list of elements, what its items stand for.
};

}  // namespace qoru
