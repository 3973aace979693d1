#pragma once

#include "page/common/edit_fields.h"

namespace qoru {

/// The rows that edit one record of a rule: its texts, then its choices and switches.
/// Its view is RuleFormView.
class RuleForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(qoru::EditFields* texts READ texts CONSTANT)
    Q_PROPERTY(QAbstractListModel* options READ options CONSTANT)

public:
    struct Option {
        QString label;
        QStringList choices;  ///< None for a switch, whose values are 0 and 1.
        std::function<int()> read;
        std::function<void(int)> write;
    };

    struct Rows {
        std::vector<EditFields::Field> texts;
        std::vector<Option> options;
    };

    RuleForm(Navigator& navigator, Rows rows);

    EditFields* texts() { return &texts_; }
    QAbstractListModel* options() { return &options_; }

    Q_INVOKABLE void setOption(int row, int value);

private:
    EditFields texts_;
    ListModel<Option> options_;
};

}  // namespace qoru
