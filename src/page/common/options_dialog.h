#pragma once

#include "widget/list_model.h"
#include "widget/page_controller.h"

namespace qoru {

struct AppDataUnique;

/// A dialog of settings that are each one of a few values. A choice is stored at once; the opener reads
/// the settings again when the dialog has closed.
class OptionsDialog : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QAbstractListModel* options READ options CONSTANT)

public:
    struct Option {
        QString label;
        qint64 AppDataUnique::*setting;
        QStringList values;

        /// An index outside the values counts as 0.
        int current() const;
    };

    OptionsDialog(Navigator& navigator, std::vector<Option> options);

    QAbstractListModel* options() { return &options_; }

    /// Offers the values of that row's setting in a sheet.
    Q_INVOKABLE void choose(int row);

private:
    QCoro::Task<> offer(int row, Option option);

    ListModel<Option> options_;
};

/// Global search's: `sourceType`, `searchFilter` and `searchDisplayType`.
class SearchOptionPage : public OptionsDialog {
public:
    explicit SearchOptionPage(Navigator& navigator);
};

/// The shelf's: `favoriteDisplayType` and `favoriteOrder`.
class DialogLayoutManage : public OptionsDialog {
public:
    explicit DialogLayoutManage(Navigator& navigator);
};

}  // namespace qoru
