#pragma once

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

#include <functional>

#include "widget/list_model.h"

namespace qoru {

class Navigator;

/// The texts of a form that are edited one at a time in the field editor. A view repeats an
/// EditBuildItemToEdit over `rows`.
class EditFields : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QAbstractListModel* rows READ rows CONSTANT)

public:
    struct Field {
        QString key;  ///< The editor takes its title from it.
        QString caption;
        std::function<QString()> read;
        std::function<void(const QString&)> write;  ///< Called only for a text that was changed.
    };

    EditFields(Navigator& navigator, std::vector<Field> fields);

    QAbstractListModel* rows() { return &fields_; }

    Q_INVOKABLE void edit(int row) { openEditor(row); }

    /// Reads all texts again.
    void refresh() { fields_.update(fields_.rows()); }

signals:
    void edited();

private:
    QCoro::Task<> openEditor(int row);

    Navigator& navigator_;
    ListModel<Field> fields_;
};

}  // namespace qoru
