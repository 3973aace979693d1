/*
 * Edits one private copy of a rule through forms that write straight into it and its sub-rules.
 * Saving first looks for a reason to refuse, then hands over to a coroutine that may ask about a
 * duplicate and writes the rule. While that write runs, saving_ blocks a second save and going
 * back. The coroutines wait for dialogs, pages or the database, so they test a QPointer before
 * they use the controller again.
 */
#include "page/edit_site/edit_site_controller.h"

#include <QDateTime>

#include <algorithm>

#include "database/site_rule_manage.h"
#include "page/common/field_titles.h"
#include "page/common/rule_operation.h"
#include "page/common/site_login.h"
#include "page/edit_site/rule_fields.h"
#include "utils/toasting_failure.h"
#include "utils/utils.h"
#include "widget/dialogs.h"

namespace qoru {
namespace {

// The constructor dereferences the sub-rules and the forms keep references into them, so none may
// be empty. unedited_ is copied after this step, so sub-rules made here do not count as changes on
// going back.
SiteRule withAllSubRules(SiteRule rule) {
    if (!rule.searchRule) rule.searchRule.emplace();
    if (!rule.discoverRules) rule.discoverRules.emplace();
    if (!rule.detailRule) rule.detailRule.emplace();
    if (!rule.chapterRule) rule.chapterRule.emplace();
    if (!rule.contentRule) rule.contentRule = {.preLoad = true};
    return rule;
}

bool isBlank(const std::optional<QString>& text) {
    return !text || trim(*text).isEmpty();
}

QString timeText(qint64 milliseconds) {
    return QDateTime::fromMSecsSinceEpoch(milliseconds).toString(u"yyyy-MM-dd HH:mm"_s);
}

}  // namespace

EditSiteController::EditSiteController(Navigator& navigator, const RouteArguments& arguments)
    : PageController(navigator, u"Qoru.EditSite/EditSitePage"_s),
      title_(arguments.optional<SiteRule>("siteRule") ? u"编辑站点"_s : u"新建站点"_s),
      rule_(withAllSubRules(arguments.optional<SiteRule>("siteRule").value_or(SiteRule()))),
      site_(navigator, formRows(rule_)),
      search_(navigator, formRows(*rule_.searchRule)),
      discover_(navigator, rule_),
      detail_(navigator, formRows(*rule_.detailRule)),
      chapter_(navigator, formRows(*rule_.chapterRule)),
      content_(navigator, formRows(*rule_.contentRule)) {}

QString EditSiteController::identity() const {
    return u"siteId %1\n创建于 %2，修改于 %3"_s.arg(rule_.siteId, timeText(rule_.createTime),
                                                    timeText(rule_.modifiedTime));
}

void EditSiteController::save() {
    if (saving_) return;
    const std::optional<Refusal> refused = refusal();
    refusedField_ = refused ? refused->field : QString();
    // Emitted on each attempt, so a field marked by the previous save is cleared once it is no
    // longer refused.
    emit refusedFieldChanged();
    if (refused) {
        Utils::toast(refused->message);
        // Each field it asks for is among the rule's own, on the first tab.
        tab_ = 0;
        emit tabChanged();
        return;
    }
    detach(store());
}

void EditSiteController::debug() {
    // Operations start at tab 1, and tab 0 borrows the first one: tab 0 gives max(-1, 0) = 0, tab
    // 3 gives 2.
    openDebugger(navigator(), rule_, RuleOperation(std::max(tab_ - 1, 0)));
}

void EditSiteController::login() {
    if (Utils::empty(rule_.loginUrl)) return Utils::toast(u"请先填写登录地址"_s);
    detach(toastingFailure(takeLoginCookie()));
}

void EditSiteController::onBack() {
    if (saving_) return;
    // The comparison is of content, so edits that restore the old values close the page without a
    // question.
    if (rule_.toJson() == unedited_.toJson()) return close();
    detach(askBeforeLeaving());
}

// Stops at the first problem: with both name and host blank, only the name is reported. Text of
// nothing but spaces counts as blank.
std::optional<EditSiteController::Refusal> EditSiteController::refusal() const {
    for (const auto& [key, text] : {std::pair{u"siteName"_s, &rule_.siteName}, std::pair{u"host"_s, &rule_.host}}) {
        if (isBlank(*text)) return Refusal{u"请填写%1 (%2)"_s.arg(fieldTitle(key), key), key};
    }
    try {
        // Called only for its check; the result is dropped, and a FormatError supplies the
        // message.
        rule_.headerObject();
    } catch (const FormatError& error) {
        return Refusal{errorText(error), u"httpHeaders"_s};
    }
    return std::nullopt;
}

// Matches count only if this rule is not among them. When rule A is edited and both A and B are
// stored with its name and host, the answer is no; when only B is, the answer is yes.
bool EditSiteController::isDuplicate() const {
    if (!rule_.siteName || !rule_.host) return false;
    const QList<SiteRule> same = SiteRuleManage::withNameAndHost(*rule_.siteName, *rule_.host);
    // A rule that is stored under this name already has been asked about before.
    const auto isThisRule = [this](const SiteRule& rule) { return rule.siteId == rule_.siteId; };
    return !same.isEmpty() && std::ranges::none_of(same, isThisRule);
}

QCoro::Task<> EditSiteController::store() {
    const QPointer alive(this);
    try {
        if (isDuplicate()) {
            const bool confirmed = co_await Dialogs::confirm(
                navigator(), u"站点重复"_s, u"已有名称和地址都相同的站点。"_s, u"仍然保存"_s, DialogAction::preferred);
            if (!alive || !confirmed) co_return;
        }
        // Stays set after success, because the page closes; a failure resets it so that the user
        // can try again.
        saving_ = true;
        // The new time goes into a copy held by the coroutine, so rule_ stays as edited if the
        // write fails, and the data being written does not depend on the page.
        const SiteRule saved = rule_.copyWith({.modifiedTime = nowMilliseconds()});
        co_await SiteRuleManage::update(saved);
        Utils::toast(u"保存成功"_s);
        if (alive) close();
    } catch (const std::exception& error) {
        Utils::toast(u"保存失败!"_s + errorText(error));
        if (alive) saving_ = false;
    }
}

QCoro::Task<> EditSiteController::takeLoginCookie() {
    const QPointer alive(this);
    const auto headers = co_await headersAfterLogin(navigator(), rule_);
    if (!alive || !headers) co_return;
    rule_.httpHeaders = headers;
    // The headers were changed behind the form's back, so its texts have to be read again.
    site_.texts()->refresh();
}

QCoro::Task<> EditSiteController::askBeforeLeaving() {
    // The answer is a position in the list of actions, so these values must keep the same order: 0
    // saves, 1 discards, and anything else leaves the editor open.
    enum Choice { keep, discard, stay };
    const std::vector<DialogAction> actions{
        {u"保存"_s, DialogAction::preferred}, {u"不保存"_s, DialogAction::destructive}, {u"继续编辑"_s}};
    const QPointer alive(this);
    const auto choice = co_await Dialogs::alert(navigator(), u"保存修改？"_s, u"这条规则有尚未保存的修改。"_s, actions);
    if (!alive) co_return;
    if (choice == keep) save();
    if (choice == discard) close();
}

}  // namespace qoru
