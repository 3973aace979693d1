#pragma once

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

#include "model/site_rule.h"
#include "widget/list_model.h"

namespace qoru {

class Navigator;

/// The discover tabs of a rule that is being edited. Its view is DiscoverTabsView.
class DiscoverTabs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QAbstractListModel* rows READ rows CONSTANT)

public:
    /// The rule has a list of tabs, and outlives this.
    DiscoverTabs(Navigator& navigator, SiteRule& rule);

    QAbstractListModel* rows() { return &rows_; }

    /// These two ask for the name of the new tab, which comes last. An empty one is opened at once.
    Q_INVOKABLE void add();
    Q_INVOKABLE void copy(int row);

    Q_INVOKABLE void edit(int row);
    Q_INVOKABLE void remove(int row);

private:
    QList<DiscoverRule>& tabs() { return *rule_.discoverRules; }
    QCoro::Task<> append(std::optional<DiscoverRule> original);
    QCoro::Task<> openEditor(int row);
    QCoro::Task<> confirmRemoval(int row);
    void refresh();

    Navigator& navigator_;
    SiteRule& rule_;
    ListModel<DiscoverRule> rows_;
};

}  // namespace qoru
