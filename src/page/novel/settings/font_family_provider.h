#pragma once

#include "widget/list_model.h"
#include "widget/page_controller.h"

namespace qoru {

/// The sheet on which the reader's font is chosen among the files of the font folder, and files are imported.
class FontFamilyProvider : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool loading MEMBER loading_ NOTIFY loadingChanged)
    /// "默认" and then the files: `name`, `selected`, and the `family` to show it in.
    Q_PROPERTY(QAbstractListModel* fontFiles READ fontFiles CONSTANT)

public:
    explicit FontFamilyProvider(Navigator& navigator);

    void onInit() override;

    QAbstractListModel* fontFiles() { return &fontFiles_; }

    /// A file that is no font leaves the text in the default one.
    Q_INVOKABLE void choose(int row);
    Q_INVOKABLE void importFont();

signals:
    void loadingChanged();

private:
    QCoro::Task<> refreshList();
    QCoro::Task<> pickFont();

    bool loading_ = true;
    ListModel<QString> fontFiles_;
};

}  // namespace qoru
