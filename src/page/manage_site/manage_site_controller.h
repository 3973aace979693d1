#pragma once

#include "page/manage_site/rule_list.h"
#include "widget/damaged_records.h"
#include "widget/page_controller.h"

namespace qoru {

/// The page "/manageSite": the stored rules as they are now, in rule order.
class ManageSiteController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(qoru::RuleList* list READ list CONSTANT)
    /// The stored rules that cannot be read, and are not in the list.
    Q_PROPERTY(qoru::DamagedRecords* damaged READ damaged CONSTANT)
    /// A click selects a rule in place of opening it, and going back only ends this.
    Q_PROPERTY(bool selecting READ isSelecting WRITE setSelecting NOTIFY selectingChanged)

public:
    /// What is done to the selected rules, or to all.
    enum Action { CopyToClipboard, Export, Remove };
    Q_ENUM(Action)

    explicit ManageSiteController(Navigator& navigator);

    RuleList* list() { return &list_; }
    DamagedRecords* damaged() { return &damaged_; }
    bool isSelecting() const { return selecting_; }
    void setSelecting(bool selecting);

    /// Opens the rule's editor, or toggles its selection.
    Q_INVOKABLE void tap(int row);

    /// Offers what can be done to that rule.
    Q_INVOKABLE void offerActions(int row);

    Q_INVOKABLE void applyToSelected(qoru::ManageSiteController::Action action);
    Q_INVOKABLE void applyToAll(qoru::ManageSiteController::Action action);

    Q_INVOKABLE void create();
    Q_INVOKABLE void importFromNetwork();
    Q_INVOKABLE void importFromFile();
    Q_INVOKABLE void importFromClipboard();

    void onInit() override;
    void onBack() override;

signals:
    void selectingChanged();

private:
    void readRules();
    void edit(const SiteRule& rule);
    QCoro::Task<> offer(SiteRule rule);
    QCoro::Task<> apply(Action action, const QList<SiteRule>& rules);
    QCoro::Task<> duplicate(SiteRule rule);
    QCoro::Task<> remove(QList<SiteRule> rules);

    RuleList list_;
    DamagedRecords damaged_;
    bool selecting_ = false;
};

}  // namespace qoru
