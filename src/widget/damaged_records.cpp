/*
 * Holds a count of unreadable records and runs the owner's remover on request. `removeAll` does
 * not wait for the removal, and the count changes through `setCount` alone.
 */
#include "widget/damaged_records.h"

#include <QJSEngine>

#include "utils/async.h"
#include "utils/error.h"
#include "utils/text.h"
#include "utils/utils.h"

namespace qoru {
namespace {

QCoro::Task<qsizetype> noneRemoved() {
    co_return 0;
}

}  // namespace

DamagedRecords::DamagedRecords(QString kind, Remover remover) : kind_(std::move(kind)), remover_(std::move(remover)) {
    // Without this, the QML engine could take an object that has no parent for its own and delete
    // it while C++ still holds it.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

DamagedRecords::DamagedRecords() : DamagedRecords({}, [] { return noneRemoved(); }) {}

void DamagedRecords::take(QString kind, Remover remover) {
    kind_ = std::move(kind);
    remover_ = std::move(remover);
}

QString DamagedRecords::text() const {
    return count_ > 0 ? u"有 %1 条%2已损坏，无法读取"_s.arg(count_).arg(kind_) : QString();
}

void DamagedRecords::setCount(qsizetype count) {
    if (count == count_) return;
    count_ = count;
    emit changed();
}

void DamagedRecords::removeAll() {
    detach(remove());
}

QCoro::Task<> DamagedRecords::remove() {
    // Copied because `take` may change the kind during the wait. The toast then names what was
    // removed.
    const QString kind = kind_;
    try {
        const qsizetype removed = co_await remover_();
        Utils::toast(u"已删除 %1 条已损坏的%2"_s.arg(removed).arg(kind));
    } catch (const std::exception& error) {
        Utils::toast(u"删除失败!"_s + errorText(error));
    }
    // The page reads its list again when the store tells of the change, and sets the count then.
}

}  // namespace qoru
