/*
 * Evaluates one step against one input. evaluateStep makes an analyzer, lets it parse the input
 * and takes one of three paths, by what is wanted. Each path splits the rule at "&&" first and at
 * "||" within the parts, recursing until a plain rule reaches the analyzer. The values of script
 * steps come in finished, through scriptStepValue.
 */
#include "api/analyzer/step_evaluation.h"

#include "api/analyzer/analyzer_html.h"
#include "api/analyzer/analyzer_json_path.h"
#include "api/analyzer/analyzer_xpath.h"
#include "api/analyzer/replacement.h"
#include "api/analyzer/text_analyzers.h"

namespace qoru {
namespace {

const QString kAll = u"&&"_s;
const QString kFirst = u"||"_s;

std::unique_ptr<Analyzer> makeAnalyzer(AnalyzerKind kind, const ServerSite& site) {
    switch (kind) {
    case AnalyzerKind::html: return std::make_unique<AnalyzerHtml>();
    case AnalyzerKind::xpath: return std::make_unique<AnalyzerXPath>();
    case AnalyzerKind::jsonPath: return std::make_unique<AnalyzerJSonPath>();
    case AnalyzerKind::regExp: return std::make_unique<AnalyzerRegExp>();
    case AnalyzerKind::replace: return std::make_unique<AnalyzerReplace>();
    case AnalyzerKind::match: return std::make_unique<AnalyzerMatch>();
    case AnalyzerKind::server: return std::make_unique<AnalyzerMServer>(site.host, site.ruleId);
    case AnalyzerKind::script: break;
    }
    // A script kind must not get here, as reaching this is undefined behaviour.
    Q_UNREACHABLE();
}

/// Whether the rule has parts joined by the separator. Few have, and looking for its first character
/// alone is much cheaper: field rules are asked this for every entry of a list.
bool joins(const QString& rule, const QString& separator) {
    return rule.contains(separator.front()) && rule.contains(separator);
}

/// Calls `take` with each of the texts that trimmedTexts lists.
template <typename Take>
void forEachText(RuleValue value, Take take) {
    for (const RuleValue& item : std::move(value).items()) {
        // Without this check an absent item would read as the text "null".
        if (item.isNull()) continue;
        if (QString text = trim(item.textForm()); !text.isEmpty()) take(std::move(text));
    }
}

QString oneText(RuleValue value) {
    QString joined;
    forEachText(std::move(value), [&](const QString& text) {
        // No empty text arrives here, so an empty `joined` marks the first one.
        if (!joined.isEmpty()) joined += kItemSeparator;
        joined += text;
    });
    return joined;
}

/// The replacement applies to each part's text by itself.
QString textOf(Analyzer& analyzer, const QString& rule, const QString& replace) {
    // "||" binds tighter than "&&": "a||b&&c" takes the first of a and b that has text, and joins
    // c to it.
    if (joins(rule, kAll)) {
        QStringList texts;
        for (const QString& part : rule.split(kAll, Qt::SkipEmptyParts)) texts += textOf(analyzer, part, replace);
        texts.removeAll(QString());
        return texts.join(kItemSeparator);
    }
    if (joins(rule, kFirst)) {
        for (const QString& part : rule.split(kFirst, Qt::SkipEmptyParts)) {
            // The replacement has already run, so a part that it empties is passed over too.
            if (QString text = textOf(analyzer, part, replace); !text.isEmpty()) return text;
        }
        return {};
    }
    const QString text = analyzer.getText(rule);
    // An empty text skips the replacement, since a pattern that matches the empty text could
    // otherwise put something where nothing was found.
    return text.isEmpty() ? text : replaceSmart(text, replace, kReplaceSeparator);
}

RuleValue textsOf(Analyzer& analyzer, const QString& rule) {
    const bool all = joins(rule, kAll);
    // A plain rule hands on the analyzer's value as it is; only combined results are trimmed and
    // flattened to texts.
    if (!all && !joins(rule, kFirst)) return analyzer.getStringList(rule);
    QStringList texts;
    for (const QString& part : rule.split(all ? kAll : kFirst)) {
        // For "||", the parts after the first one with texts are not evaluated.
        if (all || texts.isEmpty()) texts += trimmedTexts(textsOf(analyzer, part));
    }
    return texts;
}

RuleValue elementsOf(Analyzer& analyzer, const QString& rule) {
    if (joins(rule, kAll)) {
        RuleValue::List elements;
        for (const QString& part : rule.split(kAll)) {
            RuleValue found = elementsOf(analyzer, part);
            // isEmpty throws for a number, a boolean or a single element, so the next check meets
            // only texts and maps among the non-lists.
            if (found.isEmpty()) continue;
            if (!found.isList()) throw TypeError(u"\"&&\" 只能连接列表: "_s + part);
            std::ranges::move(std::move(found).items(), std::back_inserter(elements));
        }
        return elements;
    }
    if (joins(rule, kFirst)) {
        for (const QString& part : rule.split(kFirst, Qt::SkipEmptyParts)) {
            if (RuleValue found = elementsOf(analyzer, part); !found.isEmpty()) return found;
        }
        return RuleValue::List();
    }
    return analyzer.getElements(rule);
}

}  // namespace

QString Analyzer::getText(const QString& rule) {
    return oneText(getString(rule));
}

RuleValue evaluateStep(const SingleRule& step, const RuleValue& input, Wanted wanted, ParseCache& cache,
                       const ServerSite& site) {
    const auto analyzer = makeAnalyzer(step.analyzer, site);
    // The queries below pass only a rule, so the analyzer must have its input first. The parts of
    // a combined rule share this one parse.
    analyzer->parse(input, cache);
    if (wanted == Wanted::text) return textOf(*analyzer, step.rule, step.replace);
    if (wanted == Wanted::elements) return elementsOf(*analyzer, step.rule);

    RuleValue value = textsOf(*analyzer, step.rule);
    // No value would join to the text "null", so it returns before the replacement.
    if (step.replace.isEmpty() || value.isNull()) return value;
    // The texts are rewritten as one, so a pattern can span several of them, and the result is a
    // single text instead of a list.
    return replaceSmart(value.joined(u"\n"), step.replace, kReplaceSeparator);
}

RuleValue scriptStepValue(RuleValue value, Wanted wanted) {
    if (wanted == Wanted::text) return oneText(std::move(value));
    return value;
}

QStringList trimmedTexts(RuleValue value) {
    QStringList texts;
    forEachText(std::move(value), [&](QString text) { texts.append(std::move(text)); });
    return texts;
}

}  // namespace qoru
