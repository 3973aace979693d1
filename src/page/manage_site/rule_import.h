#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QPointer>

#include "widget/page_controller.h"

namespace qoru {

/// Reads the rule file that `source` delivers, lets the user pick among its rules over `page`, stores
/// those in one transaction and tells how it went. True when rules were stored.
/// It shows every failure itself, the source's too, except CancelledError.
QCoro::Task<bool> importRules(QPointer<PageController> page, QCoro::Task<QByteArray> source);

}  // namespace qoru
