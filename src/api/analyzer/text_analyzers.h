#pragma once

#include "api/analyzer/analyzer.h"

// The steps that apply regular expressions to their input as a text.

namespace qoru {

/// Lists the matches of a pattern; a malformed one has none. "AND" chains patterns, and in list rules
/// "%%" interleaves their matches.
class AnalyzerRegExp : public Analyzer {
public:
    void parse(const RuleValue& value, ParseCache& cache) override;
    RuleValue getString(const QString& rule) override;
    RuleValue getStringList(const QString& rule) override;

private:
    QStringList getList(const QString& rule) const;

    QString text_;
};

/// "pattern@@replacement", as replaceSmart reads it.
class AnalyzerReplace : public Analyzer {
public:
    void parse(const RuleValue& value, ParseCache& cache) override;
    RuleValue getStringList(const QString& rule) override;

private:
    QString text_;
};

/// "pattern@@group": that group of every match, as one text.
class AnalyzerMatch : public Analyzer {
public:
    void parse(const RuleValue& value, ParseCache& cache) override;
    RuleValue getStringList(const QString& rule) override;

private:
    QString text_;
};

/// "pattern@@extension": a list of one map, whose "url" serves the text from the local server when the
/// pattern matches and is the text itself otherwise. The local server must have started.
class AnalyzerMServer : public Analyzer {
public:
    /// A text that begins with "/" is taken for an address on `host`. The texts take the share of the
    /// local server of the rule `ruleId`.
    AnalyzerMServer(QString host, QString ruleId) : host_(std::move(host)), ruleId_(std::move(ruleId)) {}

    void parse(const RuleValue& value, ParseCache& cache) override;
    RuleValue getStringList(const QString& rule) override;

private:
    QString host_;
    QString ruleId_;
    QString text_;
};

}  // namespace qoru
