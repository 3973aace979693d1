#pragma once

#include <QSet>
#include <QtQml/qqmlregistration.h>

#include "model/options.h"
#include "model/site_rule.h"
#include "widget/list_model.h"

namespace qoru {

/// A rule's name in lists and messages; never empty.
QString displayName(const SiteRule& rule);

/// Rules narrowed by a query and a SiteManageType, some of them selected. Its view is RuleListView.
/// A selected rule stays so while the query hides it.
class RuleList : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QAbstractListModel* rows READ rows CONSTANT)
    Q_PROPERTY(QStringList typeLabels READ typeLabels CONSTANT)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    Q_PROPERTY(int type READ type WRITE setType NOTIFY changed)
    Q_PROPERTY(int total READ total NOTIFY changed)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY changed)
    /// Whether rules are shown, and all of those are selected.
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY changed)

public:
    /// `badge` gives the label that marks a rule, or an empty text.
    explicit RuleList(std::function<QString(const SiteRule&)> badge);

    QAbstractListModel* rows() { return &shown_; }
    static QStringList typeLabels();
    QString query() const { return query_; }
    int type() const { return int(type_); }
    int total() const { return int(rules_.size()); }
    int selectedCount() const { return int(selected_.size()); }
    bool allSelected() const;

    const QList<SiteRule>& rules() const { return rules_; }
    QList<SiteRule> selectedRules() const;

    /// The rule shown in that row, if there still is such a row.
    std::optional<SiteRule> at(int row) const;

    /// Views keep their place, and the rules that remain stay selected.
    void setRules(QList<SiteRule> rules);
    void setQuery(const QString& query);
    void setType(int type);

    Q_INVOKABLE void toggle(int row);

    /// Selects the rules shown, or unselects them when all are selected.
    Q_INVOKABLE void toggleAll();
    void clearSelection();

signals:
    void changed();

private:
    std::vector<const SiteRule*> matching() const;
    void showFromTop();
    void refresh();

    QList<SiteRule> rules_;
    QString query_;
    SiteManageType type_ = SiteManageType::all;
    QSet<QString> selected_;            ///< Site ids.
    ListModel<const SiteRule*> shown_;  ///< Points into `rules_`.
};

}  // namespace qoru
