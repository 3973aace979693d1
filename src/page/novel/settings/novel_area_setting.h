#pragma once

#include "model/options.h"
#include "widget/list_model.h"
#include "widget/page_controller.h"

namespace qoru {

/// The page on which each ninth of the reader's page is given what a tap there does. One always opens the menu.
class NovelAreaSetting : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    /// Row by row from the top left: `label` and `zoneColor`.
    Q_PROPERTY(QAbstractListModel* zones READ zones CONSTANT)

public:
    explicit NovelAreaSetting(Navigator& navigator);

    QAbstractListModel* zones() { return &zones_; }

    Q_INVOKABLE void edit(int zone);

private:
    void followProfile();

    ListModel<OperationType> zones_;
};

}  // namespace qoru
