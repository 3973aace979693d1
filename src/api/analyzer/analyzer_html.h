#pragma once

#include "api/analyzer/analyzer.h"

namespace qoru {

/// CSS steps: "selector@keyword", or a keyword alone for the input itself. The keywords are text,
/// textNodes, id, outerHtml, innerHtml and html; any other names an attribute.
class AnalyzerHtml : public Analyzer {
public:
    void parse(const RuleValue& value, ParseCache& cache) override;
    RuleValue getStringList(const QString& rule) override;

    /// As the base class has it, without a list between.
    QString getText(const QString& rule) override;

    /// The rule is a bare selector.
    RuleValue getElements(const QString& rule) override;

    /// The texts that a rule picks from a page. Any thread may call it.
    static QStringList select(const QString& html, const QString& rule);

    /// Markup as plain lines: blocks end lines, picture tags stay on lines of their own and all other
    /// tags go. Any thread may call it. Throws FormatError for markup too tangled to parse.
    static QString getHtmlString(const QString& html);

private:
    struct Field;

    QStringList texts(const QString& rule);
    QString getResult(pugi::xml_node element, const Field& field);

    HtmlElement root_;
};

}  // namespace qoru
