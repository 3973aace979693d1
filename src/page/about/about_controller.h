#pragma once

#include "config.h"
#include "widget/list_model.h"
#include "widget/page_controller.h"

namespace qoru {

class AboutController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString versionLine READ versionLine CONSTANT)
    Q_PROPERTY(QString legalLine READ legalLine CONSTANT)
    Q_PROPERTY(QAbstractListModel* entries READ entries CONSTANT)

public:
    /// An empty link leads to the program's own document on the subject instead.
    explicit AboutController(Navigator& navigator, const QString& feedbackUrl = config::kFeedbackUrl,
                             const QString& rulesUrl = config::kRulesUrl);

    static QString versionLine();
    static QString legalLine();
    QAbstractListModel* entries() { return &entries_; }

    Q_INVOKABLE void open(int row);

private:
    struct Entry {
        QString label;
        QString iconName;
        QString target;
        bool external = false;  ///< The target is a web page, not a document of the program's.
    };

    ListModel<Entry> entries_{
        {{"label", &Entry::label}, {"iconName", &Entry::iconName}, {"external", &Entry::external}}};
};

}  // namespace qoru
