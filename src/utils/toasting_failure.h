#pragma once

#include <QCoro/QCoroTask>

namespace qoru {

/// Ends with the work. If that fails, the user gets a toast and the caller nothing.
QCoro::Task<> toastingFailure(QCoro::Task<> work);

}  // namespace qoru
