#pragma once

#include <QTimer>

#include "page/common/site_search.h"
#include "widget/page_controller.h"
#include "widget/route_arguments.h"

namespace qoru {

/// Looks for an item, "searchItem", on the other sites of its type, and closes with the SearchItem that
/// the user picks. Moving the item there is changeSourceOf's work. An item without a type is given one.
class ChangeSourceController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QAbstractListModel* searchItems READ searchItemsModel CONSTANT)
    Q_PROPERTY(bool hasRules READ hasRules CONSTANT)
    Q_PROPERTY(bool searching READ searching NOTIFY progressChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressChanged)

public:
    ChangeSourceController(Navigator& navigator, const RouteArguments& arguments);

    const ItemListModel& searchItems() const { return searchItems_; }
    QAbstractListModel* searchItemsModel() { return searchItems_.model(); }
    bool hasRules() const { return !useSiteRules_.empty(); }
    bool searching() const { return answered_ < useSiteRules_.size(); }
    QString progressText() const;

    Q_INVOKABLE void pick(int row);

    void onInit() override;
    QCoro::Task<> onClose() override;

signals:
    void progressChanged();

private:
    void addHits(ItemListModel::Items hits);

    QString keyword_;
    SiteSearch::Rules useSiteRules_ = SiteSearch::storedRules();
    size_t answered_ = 0;
    ItemListModel searchItems_;
    QTimer pause_;
    SiteSearch search_;
};

}  // namespace qoru
