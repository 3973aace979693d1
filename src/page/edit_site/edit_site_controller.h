#pragma once

#include "page/edit_site/discover_tabs.h"
#include "page/edit_site/rule_form.h"
#include "widget/page_controller.h"
#include "widget/route_arguments.h"

namespace qoru {

/// Edits a copy of the rule "siteRule", or a new rule without that argument. Nothing is stored before
/// `save`, and going back with changes asks first.
class EditSiteController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString title MEMBER title_ CONSTANT)
    /// The fields that cannot be edited, as lines of text.
    Q_PROPERTY(QString identity READ identity CONSTANT)
    /// 0 is the rule's own fields; the tabs after it are the RuleOperations.
    Q_PROPERTY(int tab MEMBER tab_ NOTIFY tabChanged)
    /// The key of the field that the last `save` refused, such as "siteName"; empty when none was.
    Q_PROPERTY(QString refusedField MEMBER refusedField_ NOTIFY refusedFieldChanged)
    Q_PROPERTY(qoru::RuleForm* site READ site CONSTANT)
    Q_PROPERTY(qoru::RuleForm* search READ search CONSTANT)
    Q_PROPERTY(qoru::DiscoverTabs* discover READ discover CONSTANT)
    Q_PROPERTY(qoru::RuleForm* detail READ detail CONSTANT)
    Q_PROPERTY(qoru::RuleForm* chapter READ chapter CONSTANT)
    Q_PROPERTY(qoru::RuleForm* content READ content CONSTANT)

public:
    EditSiteController(Navigator& navigator, const RouteArguments& arguments);

    QString identity() const;
    RuleForm* site() { return &site_; }
    RuleForm* search() { return &search_; }
    DiscoverTabs* discover() { return &discover_; }
    RuleForm* detail() { return &detail_; }
    RuleForm* chapter() { return &chapter_; }
    RuleForm* content() { return &content_; }

    /// Stores the rule and closes. It asks first when another rule has the same name and host, and
    /// refuses, naming the field, a rule without a name or a host or with headers that are no JSON object.
    Q_INVOKABLE void save();

    /// Opens the debugger on the rule as it is now, at the current tab's operation.
    Q_INVOKABLE void debug();

    /// Puts the cookie of a login into the rule's headers.
    Q_INVOKABLE void login();

    void onBack() override;

signals:
    void tabChanged();
    void refusedFieldChanged();

private:
    struct Refusal {
        QString message;
        QString field;  ///< Its key.
    };

    /// Why the rule cannot be stored as it is; nothing when it can.
    std::optional<Refusal> refusal() const;
    bool isDuplicate() const;
    QCoro::Task<> store();
    QCoro::Task<> takeLoginCookie();
    QCoro::Task<> askBeforeLeaving();

    QString title_;
    SiteRule rule_;  ///< The forms refer to its sub-rules, so it is never assigned to.
    const SiteRule unedited_ = rule_;
    int tab_ = 0;
    QString refusedField_;
    bool saving_ = false;
    RuleForm site_;
    RuleForm search_;
    DiscoverTabs discover_;
    RuleForm detail_;
    RuleForm chapter_;
    RuleForm content_;
};

}  // namespace qoru
