#pragma once

#include "page/discover/list_data_item.h"
#include "widget/page_controller.h"
#include "widget/route_arguments.h"

namespace qoru {

/// The discover page of one site: a list for each of its discover rules, and the ways to its search and login.
class DiscoverSearchController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString siteName READ siteName CONSTANT)
    Q_PROPERTY(QStringList titles READ titles CONSTANT)
    Q_PROPERTY(QAbstractListModel* listItem READ listItem CONSTANT)
    Q_PROPERTY(int currentTab READ currentTab NOTIFY currentTabChanged)
    Q_PROPERTY(bool canLogin READ canLogin CONSTANT)

public:
    /// Takes "siteRule". Throws when a tab's filters are malformed.
    DiscoverSearchController(Navigator& navigator, const RouteArguments& arguments);

    QString siteName() const { return siteRule_->siteName.value_or(QString()); }
    QStringList titles() const;
    QAbstractListModel* listItem() { return &listItem_; }
    ListDataItem& tab(int index) const { return *listItem_.rows().at(index); }
    int currentTab() const { return currentTab_; }
    bool canLogin() const;

    /// Does nothing when there is no such tab.
    Q_INVOKABLE void selectTab(int index);
    Q_INVOKABLE void openSearch();

    /// Opens the login page, and stores the cookie that it returns as the rule's "Cookie" header.
    Q_INVOKABLE void login();

signals:
    void currentTabChanged();

private:
    QCoro::Task<> awaitLogin();

    std::shared_ptr<const SiteRule> siteRule_;
    ListModel<std::shared_ptr<ListDataItem>> listItem_;
    int currentTab_ = 0;
};

}  // namespace qoru
