#pragma once

#include "model/novel_content_filter.h"
#include "widget/page_controller.h"

namespace qoru {

/// The dialog in which a filter, new or stored, gets its two texts. It closes once they are stored.
class FilterDialogController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString src READ src CONSTANT)
    Q_PROPERTY(QString to READ to CONSTANT)

public:
    FilterDialogController(Navigator& navigator, NovelContentFilter filter);

    QString src() const { return filter_.src.value_or(QString()); }
    QString to() const { return filter_.to.value_or(QString()); }

    Q_INVOKABLE void submit(const QString& src, const QString& to);

private:
    QCoro::Task<> store(NovelContentFilter edited);

    NovelContentFilter filter_;
    bool storing_ = false;
};

}  // namespace qoru
