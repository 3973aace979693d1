/*
 * Runs the steps of a rule in order, each on what an earlier one found, starting from content_. A
 * step that is neither a script nor large is first tried on the calling thread; if it is turned
 * down or runs out of time, it goes to the pool, while scripts go to the engine. Templates are
 * filled by calling the same public methods for each embedded rule. The steps share cache_, so
 * calls on one manager must not overlap.
 */
#include "api/analyzer/analyzer_manager.h"

#include "api/analyzer/analyzer_js.h"
#include "api/analyzer/compiled_cache.h"
#include "api/analyzer/step_evaluation.h"
#include "api/http/analyzer_http_server.h"
#include "api/http/debug_log.h"
#include "utils/async.h"
#include "utils/cancellation.h"
#include "utils/regexp.h"
#include "utils/utils.h"

namespace qoru {
namespace {

/// From about here on, a step would hold the UI thread for more than a millisecond or two.
constexpr qsizetype kLargeText = 16'000;
constexpr qsizetype kLargeList = 200;

/// What a step may take of the UI thread before it goes to the pool. Ordinary patterns take microseconds;
/// one that backtracks takes seconds, and would freeze the window meanwhile.
constexpr std::chrono::milliseconds kUiThreadSlice{10};

// The bounds are inclusive: a text of size 16,000 may still run here, one of 16,001 may not.
// Scripts are refused because they have to be awaited.
bool mayRunAtOnce(const SingleRule& step, const RuleValue& input) {
    return step.analyzer != AnalyzerKind::script && input.size() <= (input.text() ? kLargeText : kLargeList);
}

/// The local server listens from the UI thread; then its step's pattern may run anywhere.
void startServerFor(const SingleRule& step) {
    if (step.analyzer == AnalyzerKind::server) AnalyzerHttpServer::instance().start();
}

/// In place of a stack trace, the entry's second line shows the rule that failed.
void logFailure(const QString& label, const std::exception& error, const QString& rule) {
    if (debugLog().open) debugLog().addError(u"[%1]%2\n规则: %3"_s.arg(label, errorText(error), rule));
}

}  // namespace

AnalyzerManager::AnalyzerManager(RuleValue content, ScriptEvaluator& jsEngine, const SiteRule& siteRule,
                                 std::stop_token cancel)
    : content_(std::move(content)),
      jsEngine_(&jsEngine),
      site_{siteRule.host.value_or(QString()), siteRule.siteId},
      owner_(u"规则「%1」的"_s.arg(Utils::empty(siteRule.siteName) ? siteRule.siteId : *siteRule.siteName)),
      cancel_(std::move(cancel)) {}

// Returns only when the failure was logged, and the caller then answers with what it has.
// RuleLimitError and CancelledError need branches of their own ahead of the last one, which would
// otherwise log them and let the rule go on.
void AnalyzerManager::handleFailure(const std::exception_ptr& failure, const QString& label,
                                    const QString& rule) const {
    try {
        std::rethrow_exception(failure);
    } catch (const RuleLimitError&) {
        throw;
    } catch (const LimitError& error) {
        throw RuleLimitError(owner_ + (label.isEmpty() ? QString() : u' ' + label + u' ') + errorText(error));
    } catch (const CancelledError&) {
        throw;
    } catch (const std::exception& error) {
        logFailure(label, error, rule);
    }
}

// Nullopt means that the step was not finished here, not that it found nothing. After a spent
// slice the partial work is dropped, and the step has to start afresh elsewhere.
std::optional<RuleValue> AnalyzerManager::evaluateAtOnce(const SingleRule& step, const RuleValue& input,
                                                         Wanted wanted) {
    if (!mayRunAtOnce(step, input)) return std::nullopt;
    startServerFor(step);
    try {
        const RegExpTimeSlice slice(kUiThreadSlice);
        return evaluateStep(step, input, wanted, cache_, site_);
    } catch (const RegExpSliceSpent&) {
        return std::nullopt;
    }
}

QCoro::Task<QString> AnalyzerManager::getString(std::optional<QString> rule, QString label) {
    if (!rule) co_return QString();
    const auto expression = compiled<RuleExpression>(*rule);
    if (expression->isTemplate()) co_return co_await fillTemplate(expression, label);

    QString result;
    try {
        qsizetype stepsLeft = std::ssize(expression->steps);
        for (const SingleRule& step : expression->steps) {
            --stepsLeft;
            const RuleValue previous = result;
            // As long as nothing has been found, the next step reads the content again instead of
            // an empty text.
            const RuleValue& input = result.isEmpty() ? content_ : previous;
            // This runs for every field of every entry, where a task for the step would be a good part of its cost.
            std::optional<RuleValue> found = evaluateAtOnce(step, input, Wanted::text);
            if (!found) found = co_await run(&step, input, Wanted::text, label, false);
            // A script's result counts even when it is empty. Another step that finds nothing is
            // passed over only while two or more steps remain: of three steps, the first may come
            // up empty, but an empty second or third makes the whole result empty.
            if (!found->isEmpty() || step.analyzer == AnalyzerKind::script) {
                result = *found->text();
            } else if (stepsLeft < 2) {
                co_return QString();
            }
        }
    } catch (...) {
        handleFailure(std::current_exception(), label, *rule);
    }
    co_return result;
}

std::optional<QString> AnalyzerManager::stringAtOnce(const std::optional<QString>& rule, const QString& label) {
    if (!rule) return QString();
    const auto expression = compiled<RuleExpression>(*rule);
    if (expression->isTemplate() || expression->steps.size() > 1) return std::nullopt;
    if (expression->steps.empty()) return QString();
    const SingleRule& step = expression->steps.front();
    try {
        std::optional<RuleValue> found = evaluateAtOnce(step, content_, Wanted::text);
        if (!found) return std::nullopt;
        return *found->text();
    } catch (...) {
        handleFailure(std::current_exception(), label, *rule);
    }
    // Reached only after a logged failure. With a single step there is no earlier text to fall
    // back on.
    return QString();
}

QCoro::Task<QStringList> AnalyzerManager::getStringList(std::optional<QString> rule, QString label) {
    const auto expression = compiled<RuleExpression>(rule.value_or(QString()));
    if (expression->isTemplate()) co_return co_await fillListTemplate(expression, label);
    if (expression->steps.empty()) co_return QStringList();

    try {
        RuleValue value = content_;
        for (const SingleRule& step : expression->steps) {
            // Unlike in getString, an empty result is handed on as it is, and the next step works
            // on that.
            value = co_await run(&step, std::move(value), Wanted::texts, label);
        }
        if (value.isList() || value.isNull()) co_return trimmedTexts(std::move(value));
        co_return QStringList(trim(value.textForm()));
    } catch (...) {
        handleFailure(std::current_exception(), label, *rule);
    }
    co_return QStringList();
}

QCoro::Task<RuleValue::List> AnalyzerManager::getElements(std::optional<QString> rule, QString label) {
    const std::vector<SingleRule> steps = splitRule(rule.value_or(QString()));
    if (steps.empty()) co_return RuleValue::List();

    RuleValue value = content_;
    for (const SingleRule& step : steps) {
        RuleValue found;
        try {
            // The step gets a copy, because `value` is needed again if it finds nothing.
            found = co_await run(&step, value, Wanted::elements, label);
        } catch (const LimitError&) {
            handleFailure(std::current_exception(), label, *rule);
        }
        // Among several steps, one that finds nothing is skipped and the next gets the same input.
        // A lone step's empty result must count, or the content itself would be returned as the
        // elements.
        if (!found.isEmpty() || steps.size() == 1) value = std::move(found);
    }
    RuleValue::List elements = std::move(value).items();
    std::erase_if(elements, std::mem_fn(&RuleValue::isNull));
    co_return elements;
}

// There is one literal more than there are embedded rules, so they alternate and a literal ends
// the text. The shared pointer keeps the expression alive while a rule is awaited.
QCoro::Task<QString> AnalyzerManager::fillTemplate(std::shared_ptr<const RuleExpression> expression, QString label) {
    QString text = expression->literals.first();
    for (qsizetype i = 0; i < expression->embedded.size(); ++i) {
        const QString found = co_await getString(expression->embedded[i], label);
        text += found + expression->literals[i + 1];
    }
    co_return text;
}

/// A result of one text goes into every item; longer ones are dealt out, as far as the shortest reaches.
QCoro::Task<QStringList> AnalyzerManager::fillListTemplate(std::shared_ptr<const RuleExpression> expression,
                                                           QString label) {
    QStringList texts(expression->literals.first());
    for (qsizetype i = 0; i < expression->embedded.size(); ++i) {
        const QStringList found = co_await getStringList(expression->embedded[i], label);
        if (found.size() > 1) {
            // With the literals "<", "-", ">" and the results a, b, c and then x, y, the single
            // "<" first grows to three items, "<a-", "<b-" and "<c-"; the second result cuts them
            // to two, "<a-x>" and "<b-y>".
            texts.resize(texts.size() == 1 ? found.size() : std::min(texts.size(), found.size()), texts.value(0));
        }
        for (qsizetype item = 0; item < texts.size(); ++item) {
            // An empty result adds an empty text, so the items keep their literals.
            texts[item] += found.value(found.size() > 1 ? item : 0) + expression->literals[i + 1];
        }
    }
    co_return texts;
}

QCoro::Task<RuleValue> AnalyzerManager::run(const SingleRule* step, RuleValue input, Wanted wanted, QString label,
                                            bool atOnce) {
    if (step->analyzer == AnalyzerKind::script) {
        AnalyzerJS script(*jsEngine_);
        script.parse(input);
        RuleValue returned = co_await script.evaluate(step->rule, label);
        co_return scriptStepValue(std::move(returned), wanted);
    }
    if (std::optional<RuleValue> found = atOnce ? evaluateAtOnce(*step, input, wanted) : std::nullopt) {
        co_return *std::move(found);
    }
    // Needed here as well, since evaluateAtOnce turns a large input down before it gets to its own
    // call.
    startServerFor(*step);
    // The parse cache goes with the step, which this manager awaits before it makes any other.
    co_return co_await runInPool([&] {
        // No time slice applies in the pool, so a slow pattern may go on here until it ends, meets
        // a bound or is cancelled. The captured references hold because this coroutine stays
        // suspended until the step is done.
        const RegExpCancellation cancellation(cancel_);
        return evaluateStep(*step, input, wanted, cache_, site_);
    });
}

}  // namespace qoru
