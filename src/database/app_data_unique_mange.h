#pragma once

#include <QCoro/QCoroTask>

#include "database/collection.h"
#include "model/app_data_unique.h"
#include "model/favorite_group.h"

namespace qoru {

/// The settings of this run, for the UI thread. There is one record in memory; whoever changes a field
/// saves it whole, so no save undoes another's change.
class AppDataUniqueMange {
public:
    AppDataUniqueMange() = delete;

    static Collection<AppDataUnique> collection();

    /// Loads the record and the groups, and hands the network settings to the companion library, which must
    /// be running. A failure is shown as a toast, and start-up goes on.
    static void initialization();

    static AppDataUnique& appDataUnique();
    static QCoro::Task<qint64> update(const AppDataUnique& settings = appDataUnique());

    // The setters start a save when the value differs, and do not wait for it.

    static qint64 httpConnectTimeOut() { return appDataUnique().httpConnectTimeOut; }
    static qint64 httpTimeOut() { return appDataUnique().httpTimeOut; }
    static QString httpProxy() { return appDataUnique().httpProxy; }
    static qint64 audioRepeatMode() { return appDataUnique().audioRepeatMode; }
    static void setHttpConnectTimeOut(qint64 seconds);
    static void setHttpTimeOut(qint64 seconds);
    static void setHttpProxy(const QString& proxy);
    static void setAudioRepeatMode(qint64 mode);

    // The group operations change the model at once and end when it is saved. They never change items,
    // and do nothing for an empty name.

    static const FavoriteGroupModel& groupModel();
    static QCoro::Task<> addFavoriteGroup(QString name);

    /// Nothing selects all favorites, the empty text those in no group.
    static QCoro::Task<> selectFavoriteGroup(std::optional<QString> name);

    /// Also selects the favorites in no group.
    static QCoro::Task<> deleteFavoriteGroup(QString name);
};

}  // namespace qoru
