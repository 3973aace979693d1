/*
 * Declares the history page, which keeps the records as they are stored and a sorted list made
 * from them for display.
 */
#pragma once

#include "page/common/item_list_model.h"
#include "page/common/stored_items.h"
#include "widget/page_controller.h"

namespace qoru {

/// What was read or played, the most recent first.
class HistoryController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QAbstractListModel* historyRecords READ historyRecords CONSTANT)
    Q_PROPERTY(qoru::StoredItems* stored READ stored CONSTANT)

public:
    explicit HistoryController(Navigator& navigator);

    QAbstractListModel* historyRecords() { return historyRecords_.model(); }
    StoredItems* stored() { return &stored_; }

    /// Opens that row's detail page.
    Q_INVOKABLE void open(int row);
    Q_INVOKABLE void clear();

    void onInit() override;

private:
    // Takes its own copy of the item, because the list may be rebuilt while the rule is looked up.
    QCoro::Task<> openDetail(SearchItem item);
    // Runs on each change of `stored_` and replaces the shown list as a whole.
    void showRecords();

    StoredItems stored_;
    ItemListModel historyRecords_;
};

}  // namespace qoru
