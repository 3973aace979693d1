#pragma once

#include <QSet>

#include "api/api_from_rule.h"
#include "model/more_keys.h"
#include "page/common/item_list_model.h"
#include "widget/refresh_controller.h"

namespace qoru {

class Navigator;

/// One list of a site, a discover tab or its search: the filters, and the items loaded page by page.
/// A refresh stops the load before it. SearchResultView shows it.
class ListDataItem : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QAbstractListModel* items READ model CONSTANT)
    Q_PROPERTY(qoru::RefreshController* refreshController READ refreshController CONSTANT)
    Q_PROPERTY(int displayType READ displayType CONSTANT)
    /// For each filter its `choices`, each with a `title`, a `value` and whether it is `separated` from the next.
    Q_PROPERTY(QVariantList filters READ filters CONSTANT)
    Q_PROPERTY(QStringList filterValues READ filterValues NOTIFY filterValuesChanged)
    /// 0 before the first.
    Q_PROPERTY(qint64 loadedPage READ loadedPage NOTIFY stateChanged)
    /// The last load ended well, and there is nothing to show.
    Q_PROPERTY(bool empty READ isEmpty NOTIFY stateChanged)
    /// Why the last load failed, or empty.
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)

public:
    using Page = QCoro::Task<RuleResult<QList<SearchItem>>>;
    using Fetch = std::function<Page(const APIFromRule& api, const Json& filterMap, qint64 page)>;

    /// `listRule` gives the filters and the layout. Throws when its `moreKeys` is malformed, with a
    /// text that says so if it is no JSON.
    ListDataItem(Navigator& navigator, std::shared_ptr<const SiteRule> siteRule, const SearchRule& listRule,
                 Fetch fetch);

    const ItemListModel& items() const { return items_; }
    QAbstractListModel* model() { return items_.model(); }
    RefreshController* refreshController() { return &refreshController_; }
    int displayType() const { return displayType_; }
    QVariantList filters() const;
    QStringList filterValues() const;
    qint64 loadedPage() const { return page_ - 1; }
    bool isEmpty() const { return empty_; }
    QString error() const { return error_; }

    /// For the loads and the pages opened from now on.
    void setSiteRule(std::shared_ptr<const SiteRule> siteRule) { siteRule_ = std::move(siteRule); }

    /// Stops loading and drops the items. The filters stay as chosen.
    void clear();

    /// Loads page 1 with this value.
    Q_INVOKABLE void chooseFilter(int filter, const QString& value);

    /// Loads the page whose number the user has typed, in place of the items.
    Q_INVOKABLE void jumpTo(const QString& text);

    /// A tap, which opens the detail page, and a long press, which opens the reader.
    /// The rule's `switchLongPressWithList` swaps them.
    Q_INVOKABLE void onOpenContent(int row);
    Q_INVOKABLE void onOpenDetail(int row);

signals:
    void filterValuesChanged();
    void stateChanged();

private:
    enum class Placement { replace, append };
    enum class Destination { detail, reader };

    QCoro::Task<LoadResult> getListData(qint64 page, Placement placement);
    LoadResult show(QList<SearchItem> data, qint64 page, Placement placement);
    void setOutcome(bool empty, const QString& error);
    QCoro::Task<> open(int row, Destination destination);

    Navigator& navigator_;
    std::shared_ptr<const SiteRule> siteRule_;
    ListFilters filters_;
    int displayType_;
    Fetch fetch_;
    ItemListModel items_;
    RefreshController refreshController_;

    qint64 page_ = 1;  ///< The next to load.
    std::optional<qint64> jump_;
    QSet<qint64> pageHashes_;
    QStringList shownFilterValues_;  ///< Those that the items were loaded with.
    bool empty_ = false;
    QString error_;
    Canceller canceller_;
};

}  // namespace qoru
