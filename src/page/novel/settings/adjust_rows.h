#pragma once

#include <QRegularExpression>
#include <QtQml/qqmlregistration.h>

#include "database/profile.h"
#include "widget/list_model.h"

namespace qoru {

/// A number of the profile, with a minus button, a field and a plus button. Its setter keeps it within limits.
struct AdjustRow {
    struct Format {
        const char* pattern;  ///< What can be typed.
        int decimals;
    };

    static constexpr Format kWhole{R"(^\d{0,2}$)", 0};
    static constexpr Format kTenths{R"(^\d?(\.\d?)?$)", 1};

    QString label;
    Format format;
    double step;
    std::function<double(const Profile&)> value;
    std::function<void(Profile&, double)> onSet;
};

/// A table of them that always shows the stored values.
class AdjustRows : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    /// `label`, `pattern` and `shown`.
    Q_PROPERTY(QAbstractListModel* rows READ rows CONSTANT)

public:
    explicit AdjustRows(std::vector<AdjustRow> rows);

    QAbstractListModel* rows() { return &rows_; }

    Q_INVOKABLE void add(int row, int steps);
    /// A text that is no number changes nothing.
    Q_INVOKABLE void submit(int row, const QString& text);

private:
    void set(const AdjustRow& row, double value);

    ListModel<AdjustRow> rows_;
};

}  // namespace qoru
