#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "widget/damaged_records.h"

namespace qoru {

/// The keywords searched for, on one site or on all, as they are stored now. KeywordHistoryView shows them.
class KeywordHistory : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    /// Newest first.
    Q_PROPERTY(QStringList historyList READ historyList NOTIFY historyListChanged)
    /// The stored keywords that cannot be read.
    Q_PROPERTY(qoru::DamagedRecords* damaged READ damaged CONSTANT)

public:
    KeywordHistory();

    const QStringList& historyList() const { return historyList_; }
    DamagedRecords* damaged() { return &damaged_; }

    /// Stores the keyword as it is, or moves it to the front.
    void add(const QString& keyword);

    Q_INVOKABLE void clearHistory();

signals:
    void historyListChanged();

private:
    void read();

    QStringList historyList_;
    DamagedRecords damaged_;
};

}  // namespace qoru
