#pragma once

#include "widget/page_controller.h"

namespace qoru {

/// Quick categories: turns a text in the filter text form into the `moreKeys` of a discover tab.
class KsfenleiController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    /// The filters are written as JSON objects, not as the text itself.
    Q_PROPERTY(bool asJson MEMBER asJson_ WRITE setAsJson NOTIFY changed)
    /// Empty while the text is blank or cannot be read.
    Q_PROPERTY(QString moreKeys MEMBER moreKeys_ NOTIFY changed)
    /// What was read, or why nothing was.
    Q_PROPERTY(QString note MEMBER note_ NOTIFY changed)

public:
    explicit KsfenleiController(Navigator& navigator);

    Q_INVOKABLE void setText(const QString& text);
    void setAsJson(bool asJson);

    Q_INVOKABLE void copy() const;

signals:
    void changed();

private:
    void convert();

    QString text_;
    bool asJson_ = true;
    QString moreKeys_;
    QString note_;
};

}  // namespace qoru
