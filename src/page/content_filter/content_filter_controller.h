#pragma once

#include "model/novel_content_filter.h"
#include "widget/damaged_records.h"
#include "widget/list_model.h"
#include "widget/page_controller.h"
#include "widget/route_arguments.h"

namespace qoru {

/// The novel reader's text filters: the controller of the route "/novelContentFilterView". With the argument
/// "filter" it starts by offering a new filter of that text. Its changes are stored when the opener resumes.
class ContentFilterController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    /// The last pinned first, the rest as they were added: `src`, `to`, `enable` and `pinned`.
    Q_PROPERTY(QAbstractListModel* filters READ filters CONSTANT)
    /// The stored filters that cannot be read, and are neither listed nor applied.
    Q_PROPERTY(qoru::DamagedRecords* damaged READ damaged CONSTANT)

public:
    ContentFilterController(Navigator& navigator, const RouteArguments& arguments);

    void onInit() override;
    QCoro::Task<> onClose() override;

    QAbstractListModel* filters() { return &filters_; }
    DamagedRecords* damaged() { return &damaged_; }

    Q_INVOKABLE void add();
    Q_INVOKABLE void edit(int row);
    Q_INVOKABLE void toggleEnable(int row);
    Q_INVOKABLE void togglePin(int row);
    Q_INVOKABLE void remove(int row);

private:
    std::optional<QString> offered_;
    ListModel<NovelContentFilter> filters_;
    DamagedRecords damaged_;
};

}  // namespace qoru
