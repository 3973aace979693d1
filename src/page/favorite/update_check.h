#pragma once

#include <QCoro/QCoroTask>
#include <QList>

#include <chrono>
#include <stop_token>

namespace qoru {

inline constexpr std::chrono::seconds kUpdatePatience{30};

/// Asks the site of each of these favorites for new chapters, one after the other, and stores and marks what
/// it finds. Local books, favorites with updates switched off and those that have gone meanwhile are skipped.
///
/// A check that takes longer than `patience` goes on in the background. That and each failure is a toast.
QCoro::Task<> updateFavorites(QList<qint64> ids, std::stop_token cancel,
                              std::chrono::milliseconds patience = kUpdatePatience);

}  // namespace qoru
