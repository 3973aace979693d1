/*
 * Feeds a sample list with numbered rows and records each action for a test to read. The refresher
 * calls the same loading routine for a refresh and for a further page. That routine notes the
 * call, returns the preset result if it is not success, and otherwise adds rows.
 */
#pragma once

#include <QStringList>

#include "utils/text.h"
#include "widget/list_model.h"
#include "widget/page_controller.h"
#include "widget/refresh_controller.h"

namespace qoru {

/// Stands behind the sample pages that show the whole kit, and notes what the user did on them.
class GalleryController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QAbstractListModel* rows READ model CONSTANT)
    Q_PROPERTY(qoru::RefreshController* refresher READ refresher CONSTANT)

public:
    using PageController::PageController;

    QAbstractListModel* model() { return &rows; }
    RefreshController* refresher() { return &refresher_; }

    Q_INVOKABLE void note(const QString& action) { notes.append(action); }

    static constexpr int kPageSize = 20;
    QStringList notes;
    ListModel<int> rows{{{"name", [](int number) { return u"第%1行"_s.arg(number); }}}};
    // Set this before a load to make it fail; the rows then stay as they were, even on a refresh.
    LoadResult nextResult = LoadResult::success;

private:
    QCoro::Task<LoadResult> fetch(bool fresh) {
        note(fresh ? u"refresh"_s : u"load"_s);
        if (nextResult != LoadResult::success) co_return LoadResult(nextResult);
        if (fresh) rows.reset({});
        std::vector<int> numbers(kPageSize);
        // Numbers go on from the current count: 20 rows are followed by 21 to 40, and a refresh,
        // having emptied the list, starts at 1 again.
        std::iota(numbers.begin(), numbers.end(), rows.size() + 1);
        rows.append(std::move(numbers));
        co_return LoadResult::success;
    }

    RefreshController refresher_{[this] { return fetch(true); }, [this] { return fetch(false); }};
};

}  // namespace qoru
