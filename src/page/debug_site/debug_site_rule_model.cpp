/*
 * Keeps a step, made of params and the last report, for each operation and shows one pane of the
 * current one. A run goes from runStep to debugRun, leaves its report in the step and ends in
 * showPane, which refills the blocks and emits `changed`. One canceller serves stop, setOperation,
 * onClose and the start of a new run, so an older run cannot write its report into a step that has
 * moved on.
 */
#include "page/debug_site/debug_site_rule_model.h"

#include <QPointer>

#include "api/http/debug_log.h"
#include "utils/toasting_failure.h"

namespace qoru {
namespace {

struct OperationInfo {
    QString name;
    const char* inputKey;  ///< In the params.
    QString inputHint;
    QList<RuleOperation> next;
};

// The rows follow the values of RuleOperation, since infoOf and operationAt cast between the two.
// A new operation needs its row at the same position.
const QList<OperationInfo>& operations() {
    using enum RuleOperation;
    static const QList<OperationInfo> table{
        {u"搜索"_s, "keyWord", u"关键词"_s, {detail, chapter}},
        {u"发现"_s, "", {}, {detail, chapter}},
        {u"详情"_s, "detailUrl", u"详情URL"_s, {}},
        {u"目录"_s, "detailUrl", u"详情URL"_s, {content}},
        {u"正文"_s, "url", u"章节URL"_s, {}},
    };
    return table;
}

const OperationInfo& infoOf(RuleOperation operation) {
    return operations().at(int(operation));
}

// Checks an index that comes from the route or the page. Beyond this point steps_ is indexed by
// the operation without another check.
RuleOperation operationAt(int index) {
    if (index < 0 || index >= operations().size()) throw TypeError(u"未知的调试类型 %1"_s.arg(index));
    return RuleOperation(index);
}

}  // namespace

DebugSiteRuleModel::DebugSiteRuleModel(Navigator& navigator, const RouteArguments& arguments)
    : PageController(navigator, u"Qoru.DebugSite/DebugSiteRulePage"_s),
      rule_(arguments.required<SiteRule>("siteRule")),
      operation_(operationAt(arguments.required<int>("type"))) {
    // Belongs to the step of the starting operation. It must be an object, because setParam writes
    // into it by key.
    step().params = arguments.required<Json>("params");
    requireJsonObject(step().params, "params");
}

void DebugSiteRuleModel::onInit() {
    debugLog().open = true;
    // Empty params leave the page idle until the user has filled them in.
    if (!step().params.empty()) run();
}

QCoro::Task<> DebugSiteRuleModel::onClose() {
    canceller_.cancel();
    debugLog().open = false;
    co_return;
}

QStringList DebugSiteRuleModel::operationNames() {
    QStringList names;
    for (const OperationInfo& info : operations()) names.append(info.name);
    return names;
}

QString DebugSiteRuleModel::input() const {
    return jsonAs<QString>(jsonMember(step().params, infoOf(operation_).inputKey)).value_or(QString());
}

QString DebugSiteRuleModel::inputHint() const {
    return infoOf(operation_).inputHint;
}

QStringList DebugSiteRuleModel::tabNames() const {
    QStringList names;
    for (const DiscoverRule& tab : rule_.discoverRules.value_or(QList<DiscoverRule>())) {
        names.append(tab.name.value_or(QString()));
    }
    return names;
}

// The fallbacks, 0 here and 1 in pageIndex, equal those of runOperation, so the page shows what a
// run without these params would use.
int DebugSiteRuleModel::tabIndex() const {
    return int(jsonAs<qint64>(jsonMember(step().params, "tabIndex")).value_or(0));
}

int DebugSiteRuleModel::pageIndex() const {
    return int(jsonAs<qint64>(jsonMember(step().params, "pageIndex")).value_or(1));
}

QStringList DebugSiteRuleModel::nextSteps() const {
    if (pane_ != Data) return {};
    QStringList names;
    for (const RuleOperation next : infoOf(operation_).next) names.append(infoOf(next).name);
    return names;
}

void DebugSiteRuleModel::setOperation(int operation) {
    if (operation == int(operation_)) return;
    // Throws for an unknown index before anything has changed, so a run under way goes on.
    operation_ = operationAt(operation);
    stop();
    setPane(Data);
}

void DebugSiteRuleModel::setPane(Pane pane) {
    pane_ = pane;
    showPane();
}

void DebugSiteRuleModel::setInput(const QString& input) {
    setParam(infoOf(operation_).inputKey, input);
}

void DebugSiteRuleModel::setParam(const char* key, const Json& value) {
    step().params[key] = value;
    emit changed();
}

void DebugSiteRuleModel::run() {
    detach(runStep());
}

void DebugSiteRuleModel::stop() {
    canceller_.cancel();
    // Cleared here, because the cancelled runStep returns without doing it.
    running_ = false;
    emit changed();
}

void DebugSiteRuleModel::follow(int block, int nextStep) {
    // Refers to the static table, so it stays valid when setOperation changes operation_ below.
    const QList<RuleOperation>& next = infoOf(operation_).next;
    const Json params = step().report.nextParams.value(block);
    if (params.is_null() || nextStep >= next.size()) return;
    // After a search both detail and chapter get the item and an empty report, so the user can
    // switch to the other one without going back.
    for (const RuleOperation operation : next) steps_[size_t(operation)] = {params, {}};
    setOperation(int(next[nextStep]));
    run();
}

int DebugSiteRuleModel::newErrors() const {
    const DebugReport& report = step().report;
    return int(debugLog().errorsBetween(report.errorsAfter, report.errorsUpTo));
}

void DebugSiteRuleModel::openLog() {
    showLog();
}

QCoro::Task<> DebugSiteRuleModel::showLog() {
    // Turns null if this is destroyed while the log page is open.
    const QPointer alive(this);
    co_await toastingFailure(navigator().toNamed(u"/manageSite/editSite/debug/log"_s));
    if (alive) emit changed();  // The log may have been emptied there.
}

QCoro::Task<> DebugSiteRuleModel::runStep() {
    canceller_.cancel();
    running_ = true;
    step().report = {};
    showPane();
    try {
        // Whatever changes the step, or destroys this, cancels the run first.
        DebugReport report = co_await debugRun(rule_, operation_, step().params, canceller_.token());
        step().report = std::move(report);
    } catch (const CancelledError&) {
        // Touches no member, as this may be destroyed by now. Otherwise stop has cleared running_,
        // or a newer run has set it for itself.
        co_return;
    }
    running_ = false;
    showPane();
}

void DebugSiteRuleModel::showPane() {
    const DebugReport& report = step().report;
    // The array has the order of Pane: Response, with the value 2, picks report.response.
    blocks_.show(std::array{report.data, report.request, report.response, report.protocol}.at(pane_));
    emit changed();
}

}  // namespace qoru
