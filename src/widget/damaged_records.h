#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace qoru {

/// The records of one kind that the store holds but cannot read, as the page that lists that kind tells
/// of them: how many there are, and a way to remove them. The page sets the count each time it reads.
class DamagedRecords : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(int count READ count NOTIFY changed FINAL)
    /// Such as "有 2 条站点规则已损坏，无法读取"; empty while there are none.
    Q_PROPERTY(QString text READ text NOTIFY changed FINAL)

public:
    /// Removes the damaged records and gives how many there were.
    using Remover = std::function<QCoro::Task<qsizetype>()>;

    /// `kind` is what the user calls one such record, such as 站点规则.
    DamagedRecords(QString kind, Remover remover);

    /// For an owner that learns its kind later: until `take`, there are none and nothing to remove.
    DamagedRecords();
    void take(QString kind, Remover remover);

    int count() const { return int(count_); }
    QString text() const;
    void setCount(qsizetype count);

    /// Ends with a toast that says how many were removed, or why none could be.
    Q_INVOKABLE void removeAll();

signals:
    void changed();

private:
    QCoro::Task<> remove();

    QString kind_;
    Remover remover_;
    qsizetype count_ = 0;
};

}  // namespace qoru
