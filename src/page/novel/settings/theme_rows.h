#pragma once

#include <QCoro/QCoroTask>
#include <QHash>
#include <QImage>
#include <QtQml/qqmlregistration.h>

#include "page/novel/settings/custom_theme.h"
#include "widget/list_model.h"

namespace qoru {

/// The themes to choose from: the presets, the saved ones that have both colours, and last the user's own.
class ThemeRows : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    /// `bgColor`, `textColor`, `name`, `selected`, and the picture: its `thumbnail`, or its `address` on a site.
    Q_PROPERTY(QAbstractListModel* rows READ rows CONSTANT)

public:
    ThemeRows();

    QAbstractListModel* rows() { return &rows_; }

    Q_INVOKABLE void choose(int row);

private:
    void followProfile();
    QCoro::Task<> loadThumbnail(QString img);

    QHash<QString, QImage> thumbnails_;
    ListModel<StyleItem> rows_;
};

}  // namespace qoru
