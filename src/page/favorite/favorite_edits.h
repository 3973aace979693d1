#pragma once

#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>

// Changes to many favorites. Each is one transaction on the records as they are stored then, so it
// undoes no progress and brings back no favorite that has gone meanwhile.

namespace qoru {

/// Makes `group` their only group.
QCoro::Task<> moveFavorites(const QSet<qint64>& ids, const QString& group);

/// A local book takes its chapters and pictures along, as everywhere a favorite is removed.
QCoro::Task<> removeFavorites(const QSet<qint64>& ids);

/// Also deletes the chapters and pictures of all local books.
QCoro::Task<> removeAllFavorites();

enum class GroupMembers { remove, keep };

/// Deletes the favorites that are in this group alone, or leaves them in none; only then does the group
/// itself go. Favorites that have further groups are not touched.
QCoro::Task<> removeGroup(QString name, GroupMembers members);

}  // namespace qoru
