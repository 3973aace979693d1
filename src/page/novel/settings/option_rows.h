#pragma once

#include <QtQml/qqmlregistration.h>

#include "database/profile.h"
#include "widget/list_model.h"

namespace qoru {

/// A switch of the profile, or one of the values that a setting can have.
struct OptionRow {
    QString label;
    std::function<bool(const Profile&)> isOn;
    std::function<void(Profile&)> choose;
};

/// One row for each labelled value of a setting.
std::vector<OptionRow> choicesOf(const std::function<qint64(const Profile&)>& get,
                                 const std::function<void(Profile&, qint64)>& set,
                                 const std::vector<std::pair<QString, qint64>>& values);

/// A row that turns a setting on and off.
OptionRow switchOf(const QString& label, const std::function<bool(const Profile&)>& get,
                   const std::function<void(Profile&, bool)>& set);

/// A table of options that always shows the stored state.
class OptionRows : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    /// `label` and `isOn`.
    Q_PROPERTY(QAbstractListModel* rows READ rows CONSTANT)

public:
    explicit OptionRows(std::vector<OptionRow> rows);

    QAbstractListModel* rows() { return &rows_; }

    Q_INVOKABLE void choose(int row);

private:
    ListModel<OptionRow> rows_;
};

}  // namespace qoru
