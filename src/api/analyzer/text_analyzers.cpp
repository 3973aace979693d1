/*
 * Implements the analyzers that work on plain text. Each parse stores one text in text_, which the
 * queries then read, so parse must run first. The pattern analyzers take a list of elements as
 * lines of outer HTML. The server analyzer completes a path with its host and wraps the resulting
 * url in a list of one map.
 */
#include "api/analyzer/text_analyzers.h"

#include "api/analyzer/replacement.h"
#include "api/http/analyzer_http_server.h"
#include "utils/log.h"
#include "utils/regexp.h"
#include "utils/utils.h"

namespace qoru {
namespace {

// "##" cannot separate pieces here, because stepOf has already cut the rule at the first one.
constexpr QStringView kArgumentSeparator = u"@@";

QString plainText(const RuleValue& value) {
    return value.isElementList() ? value.joined(u"\n") : value.textForm();
}

/// As plainText, but other lists and maps read as JSON.
QString jsonOrPlainText(const RuleValue& value) {
    const bool structured = value.isMap() || (value.isList() && !value.isElementList());
    return structured ? jsonEncode(*value.toJson()) : plainText(value);
}

QStringList matchedTexts(const QString& pattern, const QString& text) {
    QStringList texts;
    if (pattern.isEmpty()) return texts;
    try {
        for (const RegExpMatch& match : RegExp(pattern).allMatches(text)) {
            // A pattern such as "a*" also matches between characters; those empty matches are
            // dropped.
            if (match.end() > match.start()) texts.append(match.text());
        }
    } catch (const FormatError& error) {
        // A pattern that raises FormatError yields no texts instead of failing the step.
        logLine(errorText(error));
    }
    return texts;
}

}  // namespace

void AnalyzerRegExp::parse(const RuleValue& value, ParseCache&) {
    text_ = plainText(value);
}

RuleValue AnalyzerRegExp::getString(const QString& rule) {
    return getList(rule);
}

RuleValue AnalyzerRegExp::getStringList(const QString& rule) {
    QList<QStringList> lists;
    for (const QString& piece : rule.split(u"%%"_s)) lists.append(getList(piece));
    QStringList interleaved;
    // The first list sets the number of rounds: [a, b, c] and [1, 2] give a, 1, b, 2, c.
    for (qsizetype i = 0; i < lists.first().size(); ++i) {
        for (const QStringList& list : std::as_const(lists)) {
            if (i < list.size()) interleaved.append(list[i]);
        }
    }
    return interleaved;
}

QStringList AnalyzerRegExp::getList(const QString& rule) const {
    QStringList texts{text_};
    // Each pattern searches the matches of the one before: on "a1 b2", "a\dAND\d" finds "a1" and
    // then "1".
    for (const QString& pattern : rule.split(u"AND"_s)) texts = matchedTexts(pattern, texts.join(u'\n'));
    return texts;
}

void AnalyzerReplace::parse(const RuleValue& value, ParseCache&) {
    text_ = jsonOrPlainText(value);
}

RuleValue AnalyzerReplace::getStringList(const QString& rule) {
    return replaceSmart(text_, rule, kArgumentSeparator);
}

void AnalyzerMatch::parse(const RuleValue& value, ParseCache&) {
    text_ = jsonOrPlainText(value);
}

RuleValue AnalyzerMatch::getStringList(const QString& rule) {
    if (rule.isEmpty()) return QString();
    const QStringList pieces = rule.split(kArgumentSeparator.toString());
    bool isNumber = false;
    const int number = trim(pieces.value(1, u"0"_s)).toInt(&isNumber);
    // pieces[1] exists here, because a missing piece reads as "0", which is a number and selects
    // the whole match.
    if (!isNumber) throw FormatError(u"分组编号不是数字: "_s + pieces[1]);

    QStringList groups;
    for (const RegExpMatch& match : RegExp(pieces.first()).allMatches(text_)) {
        // A group that took no part adds an empty text, so each match keeps its place.
        groups.append(match.group(number).value_or(QString()));
    }
    return groups.join(kItemSeparator);
}

void AnalyzerMServer::parse(const RuleValue& value, ParseCache&) {
    text_ = trim(value.textForm());
    // This test comes first, since "//" also begins with "/" and would just get the host put
    // before it.
    if (text_.startsWith(u"//")) {
        text_ = Utils::fixUrl(text_, host_);
    } else if (text_.startsWith(u'/')) {
        text_.prepend(host_);
    }
}

RuleValue AnalyzerMServer::getStringList(const QString& rule) {
    if (text_.isEmpty()) return RuleValue::List();
    const QStringList pieces = rule.split(kArgumentSeparator.toString());
    Json url = text_;
    // A text that the pattern does not match is itself the url; for a match, the url is what the
    // local server's `add` returns.
    if (RegExp(pieces.first()).hasMatch(text_)) {
        url =
            AnalyzerHttpServer::instance().add(text_, pieces.value(1, AnalyzerHttpServer::kDefaultExtension), ruleId_);
    }
    return RuleValue::fromJson(Json::array({Json::object({{"url", url}})}));
}

}  // namespace qoru
