#pragma once

#include <QObject>

#include "model/options.h"
#include "page/common/item_list_model.h"
#include "utils/cancellation.h"

namespace qoru {

/// Whether a hit passes a result filter. Case counts.
bool passesFilter(const SearchItem& item, const QString& keyword, SearchOption option);

/// Searches page 1 of many sites for one keyword, in ten lanes: lane n takes the rules n, n + 10, and so on.
/// A new search, `stop` and destruction end the lanes; the answers still on their way are dropped.
class SiteSearch : public QObject {
    Q_OBJECT

public:
    using Rules = std::vector<std::shared_ptr<const SiteRule>>;

    /// In rule order, the disabled ones too.
    static Rules storedRules();

    void start(const Rules& rules, const QString& keyword);
    void stop() { canceller_.cancel(); }

    /// The rules of the last search that have neither answered nor failed.
    int pending() const { return pending_; }

signals:
    /// Once for each rule; without hits for one that failed.
    void answered(const qoru::ItemListModel::Items& hits);

private:
    QCoro::Task<> runLane(Rules rules, QString keyword, std::stop_token cancel);

    int pending_ = 0;
    Canceller canceller_;
};

}  // namespace qoru
