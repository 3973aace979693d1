/*
 * Declares the page that searches many sites for one keyword. It holds two lists: all hits of the
 * current search, and those that pass the filter, which is the one that QML sees. One signal
 * covers both the switch between history and results and the end of the search, while the display
 * type has its own.
 */
#pragma once

#include "page/common/keyword_history.h"
#include "page/common/site_search.h"
#include "widget/page_controller.h"

namespace qoru {

/// One keyword against every rule of the chosen type. Hits are appended as the sites answer.
class GlobalSearchController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(qoru::KeywordHistory* history READ history CONSTANT)
    Q_PROPERTY(QAbstractListModel* filterResults READ filterResultsModel CONSTANT)
    /// The results are shown rather than the history.
    Q_PROPERTY(bool showSearchList READ showSearchList NOTIFY stateChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY stateChanged)
    Q_PROPERTY(int searchDisplayType READ searchDisplayType NOTIFY searchDisplayTypeChanged)

public:
    explicit GlobalSearchController(Navigator& navigator);

    KeywordHistory* history() { return &history_; }
    const ItemListModel& filterResults() const { return filterResults_; }
    QAbstractListModel* filterResultsModel() { return filterResults_.model(); }
    bool showSearchList() const { return showSearchList_; }
    // True from the start of a search until the last site has answered.
    bool searching() const { return search_.pending() > 0; }
    int searchDisplayType() const;

    /// Supersedes the search under way.
    Q_INVOKABLE void search(const QString& keyword);
    Q_INVOKABLE void showHistory();
    Q_INVOKABLE void showSearchOption() { askForOptions(); }

    // Here and in openReader(), `row` counts in the filtered list, not in all hits.
    Q_INVOKABLE void openDetail(int row) { detach(open(row, false)); }
    Q_INVOKABLE void openReader(int row) { detach(open(row, true)); }

    QCoro::Task<> onClose() override;

signals:
    void stateChanged();
    void searchDisplayTypeChanged();

private:
    void addHits(const ItemListModel::Items& hits);
    ItemListModel::Items filtered(ItemListModel::Items hits) const;
    QCoro::Task<> askForOptions();
    QCoro::Task<> open(int row, bool inReader);

    // Read once, when the page is created; each search picks its sites from this set.
    SiteSearch::Rules allSiteRules_ = SiteSearch::storedRules();
    KeywordHistory history_;
    bool showSearchList_ = false;
    QString keyword_;
    // The filter that `filterResults_` was built with. It is compared with the stored setting
    // after the options page closes.
    SearchOption searchOption_ = SearchOption::none;
    // All hits, including those the filter hides, so that another filter can bring them back.
    ItemListModel::Items searchResults_;
    ItemListModel filterResults_;
    // Declared last and therefore destroyed first, while the lists that its answers go to still
    // exist.
    SiteSearch search_;
};

}  // namespace qoru
