/*
 * Runs one rule operation and turns its outcome, a result or an exception, into a report made of
 * text blocks. debugRun opens the HTTP log and hands over to runOperation, which reads the params
 * and calls the API; reportOf then fills the report, with an addData overload for each type of
 * result. Request and response go in through addPage on both paths, so a refused request shows up
 * like an answered one. The protocol and the range of log serials come from the two global logs
 * once the operation is over.
 */
#include "page/debug_site/debug_run.h"

#include <QElapsedTimer>

#include "api/api_from_rule.h"
#include "api/http/debug_log.h"
#include "api/http/http_log.h"
#include "page/common/filter_map.h"
#include "utils/cancellation.h"
#include "utils/utils.h"

namespace qoru {
namespace {

/// A line for each member, with its value as JSON so that stray white space shows.
QString membersText(const Json& object) {
    QStringList lines;
    for (const auto& [key, value] : object.items())
        lines.append(QString::fromStdString(key) + u": "_s + jsonEncode(value));
    return lines.join(u'\n');
}

QString headersText(const HeaderFields& headers) {
    QStringList lines;
    for (const auto& [name, value] : headers) lines.append(name + u": "_s + value);
    return lines.join(u'\n');
}

// Appends to `data` and `nextParams` together, so that a block's index also finds its params, as
// DebugSiteRuleModel::follow expects. The number is taken before the append, so the first heading
// starts with "1. ".
void addEntry(DebugReport& report, const std::optional<QString>& name, const Json& shown, const Json& params) {
    const QString heading = QString::number(report.data.size() + 1) + u". "_s + name.value_or(QString());
    report.data.append({heading, membersText(shown)});
    report.nextParams.append(params);
}

/// By the names of the rule's fields, the empty ones too.
Json pickedFields(const SearchItem& item) {
    return {{"title", item.name},       {"author", item.author},           {"cover", item.cover},  {"tags", item.tags},
            {"desc", item.description}, {"lastChapter", item.lastChapter}, {"detailUrl", item.url}};
}

void addData(DebugReport& report, const QList<SearchItem>& items) {
    for (const SearchItem& item : items) addEntry(report, item.name, pickedFields(item), item.toJsonParse());
    report.summary = u"%1 条结果"_s.arg(items.size());
}

void addData(DebugReport& report, const QList<ChapterItem>& chapters) {
    for (const ChapterItem& chapter : chapters) {
        const Json json = chapter.toJson(false);
        addEntry(report, chapter.name, json, json);
    }
    report.summary = u"%1 个章节"_s.arg(chapters.size());
}

// Leaves nextParams empty, so follow finds null for this block and does nothing.
void addData(DebugReport& report, const DetailItem& detail) {
    report.data.append({u"详情"_s, membersText(detail.toJson())});
    report.summary = u"完成"_s;
}

void addData(DebugReport& report, const QStringList& lines) {
    // No lines give no block at all, and only the summary tells of the 0 items.
    if (!lines.isEmpty()) report.data.append({u"正文"_s, lines.join(u'\n')});
    report.summary = u"%1 项内容"_s.arg(lines.size());
}

void addPage(DebugReport& report, const PageInfo& page) {
    const RequestOptions& sent = page.requestOptions;
    report.request = {{sent.method, page.getRealUri()}, {u"请求头"_s, headersText(sent.headers)}};
    if (sent.data) report.request.append({u"请求体"_s, *sent.data});
    report.response = {{u"状态 %1"_s.arg(page.statusCode), headersText(page.headers)}, {u"响应体"_s, page.body}};
}

template <typename Data>
DebugReport reportOf(const RuleResult<Data>& result) {
    // Stays only if the result holds no data. An empty list is data, and its addData overload puts
    // "0 条结果" here instead.
    DebugReport report{.summary = u"没有数据"_s};
    if (result.data) addData(report, *result.data);
    if (result.page) addPage(report, *result.page);
    return report;
}

QString readableBody(const HttpResponse& response) {
    // Called while debugRun is handling an exception, where a FormatError that got out would cost
    // the whole report. The fallback does not throw on malformed bytes, so some text is shown in
    // any case.
    try {
        return response.text();
    } catch (const FormatError&) {
        return QString::fromUtf8(response.data);
    }
}

DebugReport reportOf(const std::exception& error) {
    DebugReport report{.summary = u"失败"_s, .error = Utils::getExceptionMessage(error)};
    // Works because debugRun catches by reference, which keeps the exception's dynamic type.
    if (const auto* const refused = dynamic_cast<const BadResponseError*>(&error)) {
        const HttpResponse& response = refused->response();
        addPage(report, {response.requestOptions, response.statusCode, response.headers, readableBody(response)});
    }
    return report;
}

QList<TextBlock> protocolOf(const HttpLog& log) {
    if (log.urls.isEmpty()) return {};
    QList<TextBlock> blocks{{u"所有请求"_s, log.getUrls()},
                            {u"最初的请求头"_s, log.getOriginalRequest()},
                            {u"最初的响应头"_s, log.getOriginalResponse()}};
    // One URL gives three blocks, two or more give five with the last exchange added.
    if (log.urls.size() > 1) {
        blocks += {{u"最后的请求头"_s, log.getCurrentRequest()}, {u"最后的响应头"_s, log.getCurrentResponse()}};
    }
    return blocks;
}

Json firstChoices(const std::optional<SearchRule>& rule) {
    return convertFilters(rule ? rule->moreKeys.value_or(QString()) : QString());
}

// `api` and `params` are taken by value, so they live in the coroutine's frame across each
// co_await. Where jsonAs yields nothing, the page is 1, the keyword empty and the tab 0.
QCoro::Task<DebugReport> runOperation(APIFromRule api, RuleOperation operation, Json params) {
    const SiteRule& rule = api.siteRule();
    const qint64 page = jsonAs<qint64>(jsonMember(params, "pageIndex")).value_or(1);
    switch (operation) {
    case RuleOperation::search: {
        const QString keyword = jsonAs<QString>(jsonMember(params, "keyWord")).value_or(QString());
        const QString filters = filterScript(firstChoices(rule.searchRule));
        co_return reportOf(co_await api.search(keyword, page, filters));
    }
    case RuleOperation::discover: {
        const qint64 index = jsonAs<qint64>(jsonMember(params, "tabIndex")).value_or(0);
        // An index outside the list, or a rule without tabs, gives a default DiscoverRule. It is
        // copied because the list from value_or is a temporary.
        const DiscoverRule tab = rule.discoverRules.value_or(QList<DiscoverRule>()).value(index);
        const Json query = {{"filters", firstChoices(tab.searchRule)}, {"tabIndex", index}};
        co_return reportOf(co_await api.discover(query, tab.searchRule, page));
    }
    // The flag goes into this coroutine's own copy, so the params that the page keeps do not get
    // it.
    case RuleOperation::detail: params["debug"] = true; co_return reportOf(co_await api.detail(params));
    case RuleOperation::chapter: co_return reportOf(co_await api.chapter(params));
    case RuleOperation::content: break;
    }
    co_return reportOf(co_await api.content(params));
}

}  // namespace

QCoro::Task<DebugReport> debugRun(SiteRule rule, RuleOperation operation, Json params, std::stop_token cancel) {
    // Has to come before the callback is registered. If `cancel` was stopped earlier, the callback
    // runs in its constructor, and the log must end up closed, not opened after it.
    httpLog().clear(true);
    // At once, because by the time this run has wound down the log may belong to the next.
    const std::stop_callback closeLog(cancel, [] { httpLog().clear(false); });
    // Marks where the run begins in the debug log. With 7 here and entries 8 and 9 logged by the
    // run, the report covers after 7 up to 9.
    const qint64 serialBefore = debugLog().lastSerial();
    const APIFromRule api(rule, cancel);
    QElapsedTimer timer;
    timer.start();

    DebugReport report;
    try {
        report = co_await runOperation(api, operation, params);
    } catch (const std::exception& error) {
        report = reportOf(error);
    }
    // Stands outside the try, so that CancelledError reaches the caller and does not become a
    // report. It also has to come before the HTTP log is read, which after a stop may hold the
    // entries of another run.
    throwIfCancelled(cancel);

    report.summary += u" · %1 ms"_s.arg(timer.elapsed());
    report.protocol = protocolOf(httpLog());
    report.errorsAfter = serialBefore;
    report.errorsUpTo = debugLog().lastSerial();
    httpLog().clear(false);
    co_return report;
}

}  // namespace qoru
