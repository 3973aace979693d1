#pragma once

#include <QStringList>

#include <vector>

namespace qoru {

inline constexpr QStringView kReplaceSeparator = u"##";

enum class AnalyzerKind { html, xpath, jsonPath, regExp, replace, match, script, server };

/// One step of a rule.
struct SingleRule {
    AnalyzerKind analyzer = AnalyzerKind::html;
    QString rule;     ///< Without the prefix and the replacement part.
    QString replace;  ///< What follows the first "##". A script step has none.

    bool operator==(const SingleRule&) const = default;
};

/// The steps in source order. A prefix such as "@css:" begins a step wherever it stands, even inside a script.
std::vector<SingleRule> splitRule(const QString& text);

/// A rule for texts, cut up: either a template or a chain of steps. Every text is a valid rule.
struct RuleExpression {
    explicit RuleExpression(const QString& rule);

    bool isTemplate() const { return !literals.isEmpty(); }

    /// A template reads literals[0], {{embedded[0]}}, literals[1] and so on; it ends with a literal.
    QStringList literals;
    QStringList embedded;

    std::vector<SingleRule> steps;
};

}  // namespace qoru
