/*
 * Cuts rule text into data and evaluates nothing. A rule with a "{{" that a later "}}" closes
 * becomes a template, whose embedded texts stay unparsed. Any other rule becomes a chain of steps:
 * a pattern finds where each begins, then each piece loses its prefix and its replacement part.
 */
#include "api/analyzer/rule_expression.h"

#include "utils/regexp.h"
#include "utils/text.h"

namespace qoru {
namespace {

constexpr QStringView kOpen = u"{{";
constexpr QStringView kClose = u"}}";

struct Prefix {
    QStringView text;
    AnalyzerKind analyzer;
};

/// These begin a step anywhere.
constexpr Prefix kPrefixes[] = {
    {u"@js:", AnalyzerKind::script},     {u"@server:", AnalyzerKind::server}, {u"@css:", AnalyzerKind::html},
    {u"@json:", AnalyzerKind::jsonPath}, {u"@xpath:", AnalyzerKind::xpath},   {u"@match:", AnalyzerKind::match},
    {u"@regex:", AnalyzerKind::regExp},  {u"@regexp:", AnalyzerKind::regExp}, {u"@replace:", AnalyzerKind::replace},
};

RegExp stepPattern() {
    QStringList alternatives;
    for (const Prefix& prefix : kPrefixes) alternatives.append(prefix.text.toString());
    // The "^" gives a rule without a leading prefix an empty match at 0, so that its first step is
    // found too.
    return RegExp(alternatives.join(u'|') + u"|^"_s, {.ignoreCase = true});
}

SingleRule withoutPrefix(const QString& segment) {
    for (const auto& [text, analyzer] : kPrefixes) {
        if (segment.startsWith(text, Qt::CaseInsensitive)) return {analyzer, segment.sliced(text.size())};
    }
    // The segment must not be empty here, which splitRule ensures. "$" and "/" belong to the
    // expression and stay; ":" and "@" are only markers.
    switch (segment.front().unicode()) {
    case u'$': return {AnalyzerKind::jsonPath, segment};
    case u'/': return {AnalyzerKind::xpath, segment};
    case u':': return {AnalyzerKind::regExp, segment.sliced(1)};
    case u'@': return {AnalyzerKind::html, segment.sliced(1)};
    default: return {AnalyzerKind::html, segment};
    }
}

SingleRule stepOf(const QString& segment) {
    SingleRule step = withoutPrefix(segment);
    // Script code keeps any "##". Elsewhere "a##b##c" gives the rule "a" and the replacement
    // "b##c".
    const qsizetype cut = step.analyzer == AnalyzerKind::script ? -1 : step.rule.indexOf(kReplaceSeparator);
    if (cut >= 0) {
        step.replace = step.rule.sliced(cut + kReplaceSeparator.size());
        step.rule.truncate(cut);
    }
    return step;
}

}  // namespace

std::vector<SingleRule> splitRule(const QString& text) {
    static const RegExp pattern = stepPattern();
    const QString rule = trimLeft(text);
    const std::vector<RegExpMatch> starts = pattern.allMatches(rule);
    std::vector<SingleRule> steps;
    for (size_t i = 0; i < starts.size(); ++i) {
        const qsizetype end = i + 1 < starts.size() ? starts[i + 1].start() : rule.size();
        // "$.a@js:b" has starts 0 and 3, which gives the pieces "$.a" and "@js:b".
        if (end > starts[i].start()) steps.push_back(stepOf(rule.sliced(starts[i].start(), end - starts[i].start())));
    }
    return steps;
}

RuleExpression::RuleExpression(const QString& rule) {
    QString rest = trimLeft(rule);
    if (!rest.contains(kOpen) || rest.lastIndexOf(kOpen) > rest.lastIndexOf(kClose)) {
        steps = splitRule(rest);
        return;
    }
    // The check above ensures that a "}}" follows each "{{" found here, so `close` is never -1.
    for (qsizetype open = rest.indexOf(kOpen); open >= 0; open = rest.indexOf(kOpen)) {
        const qsizetype start = open + kOpen.size();
        const qsizetype close = rest.indexOf(kClose, start);
        literals.append(rest.first(open));
        embedded.append(rest.sliced(start, close - start));
        rest.remove(0, close + kClose.size());
    }
    // "a{{b}}c" leaves "c" here. The last literal is added even when empty, so "{{b}}" still
    // counts as a template.
    literals.append(rest);
}

}  // namespace qoru
