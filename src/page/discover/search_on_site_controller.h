#pragma once

#include "page/common/keyword_history.h"
#include "page/discover/list_data_item.h"
#include "widget/page_controller.h"
#include "widget/route_arguments.h"

namespace qoru {

/// The search of one site: the keyword history while the user types, and then the hits.
class SearchOnSiteController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(qoru::KeywordHistory* history READ history CONSTANT)
    Q_PROPERTY(qoru::ListDataItem* searchListItem READ searchListItem CONSTANT)
    /// The text of the search field.
    Q_PROPERTY(QString keyword READ keyword NOTIFY changed)
    Q_PROPERTY(bool showSearchList READ showSearchList NOTIFY changed)

public:
    /// Takes "siteRule" and, to search at once, "searchKeyWord". Throws when the search's filters are malformed.
    SearchOnSiteController(Navigator& navigator, const RouteArguments& arguments);

    KeywordHistory* history() { return &history_; }
    ListDataItem* searchListItem() { return &searchListItem_; }
    QString keyword() const { return keyword_; }
    bool showSearchList() const { return showSearchList_; }

    /// The user has changed the field: the hits give way to the history.
    Q_INVOKABLE void edit(const QString& keyword) { setKeyword(keyword, false); }

    /// Any text is searched and stored as it is, even an empty one.
    Q_INVOKABLE void search(const QString& keyword);

    void onInit() override;

signals:
    void changed();

private:
    SearchOnSiteController(Navigator& navigator, const SiteRule& rule, std::optional<QString> searchKeyWord);

    void setKeyword(const QString& keyword, bool showSearchList);

    std::optional<QString> searchKeyWord_;
    QString keyword_;
    bool showSearchList_ = false;
    KeywordHistory history_;
    ListDataItem searchListItem_;
};

}  // namespace qoru
