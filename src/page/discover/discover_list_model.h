#pragma once

#include "database/site_rule_manage.h"
#include "model/site_rule.h"
#include "widget/damaged_records.h"
#include "widget/list_model.h"
#include "widget/page_controller.h"

namespace qoru {

/// The 发现 tab: the enabled sites as they are stored now, narrowed by a query and a site type.
class DiscoverListModel : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QAbstractListModel* shownRules READ shownRules CONSTANT)
    /// What is offered when no site is shown.
    Q_PROPERTY(QAbstractListModel* links READ links CONSTANT)
    /// The labels of the site types from -1, which stands for all.
    Q_PROPERTY(QStringList typeLabels READ typeLabels CONSTANT)
    Q_PROPERTY(int selectedType READ selectedType NOTIFY changed)
    Q_PROPERTY(QString query READ query NOTIFY changed)
    Q_PROPERTY(bool hasRules READ hasRules NOTIFY changed)
    /// The stored rules that cannot be read.
    Q_PROPERTY(qoru::DamagedRecords* damaged READ damaged CONSTANT)

public:
    static constexpr int kAllTypes = -1;

    explicit DiscoverListModel(Navigator& navigator);

    ListModel<SiteRule>* shownRules() { return &shownRules_; }
    QAbstractListModel* links() { return &links_; }
    static QStringList typeLabels();
    int selectedType() const { return selectedType_; }
    QString query() const { return query_; }
    bool hasRules() const { return !rules_.isEmpty(); }
    DamagedRecords* damaged() { return &damaged_; }

    Q_INVOKABLE void getRulesByName(const QString& query);
    Q_INVOKABLE void select(int siteType);
    Q_INVOKABLE void open(int row);
    Q_INVOKABLE void openLink(int row);

    void onInit() override;

signals:
    void changed();

private:
    struct Link {
        QString label;
        QString route;
    };

    void readRules();
    void showFromTop();
    std::vector<SiteRule> matchingRules() const;

    QList<SiteRule> rules_;  ///< All that are enabled, in rule order.
    QString query_;
    int selectedType_ = kAllTypes;
    ListModel<SiteRule> shownRules_;
    ListModel<Link> links_{{{"label", &Link::label}}};
    DamagedRecords damaged_{u"站点规则"_s, SiteRuleManage::removeDamaged};
};

}  // namespace qoru
