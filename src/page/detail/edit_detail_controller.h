#pragma once

#include "database/item_records.h"
#include "page/common/edit_fields.h"
#include "widget/page_controller.h"
#include "widget/route_arguments.h"

namespace qoru {

/// Corrects an item, "searchItem", by hand. Each change goes at once into the item and its favorite. All
/// but the address stay as set through every refresh and change of source.
class EditDetailController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(qoru::EditFields* fields READ fields CONSTANT)

public:
    EditDetailController(Navigator& navigator, const RouteArguments& arguments);

    QString title() const { return searchItem_->name.value_or(QString()); }
    EditFields* fields() { return &fields_; }

signals:
    void titleChanged();

private:
    EditFields::Field text(const QString& key, const QString& label, std::optional<QString> SearchItem::*member);
    EditFields::Field list(const QString& key, const QString& label, std::optional<QStringList> SearchItem::*member);
    QCoro::Task<> store(ItemRecords::Change change);

    std::shared_ptr<SearchItem> searchItem_;
    EditFields fields_;
};

}  // namespace qoru
