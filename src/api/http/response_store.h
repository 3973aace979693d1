#pragma once

#include <QSet>

#include <functional>
#include <optional>

#include "api/http/http_response.h"
#include "database/sqlite.h"

namespace qoru {

/// The response cache's file. Its calls block on the disk and never fail: a store that is damaged is
/// started afresh, and one that cannot be made keeps nothing. Times are milliseconds since the epoch.
class ResponseStore {
public:
    explicit ResponseStore(const QString& folder);

    /// Drops the entries that have expired, and gives the keys of the rest.
    QSet<QString> sweep(qint64 now);

    /// The entry, unless it expired by `now`, in which case it is dropped. A live entry then expires at
    /// `expiry`. Of the request options only the extras of a redirect are kept.
    std::optional<HttpResponse> renew(const QString& key, qint64 now, qint64 expiry);

    void put(const QString& key, const HttpResponse& response, qint64 expiry);
    void remove(const QString& key);
    void clear();

private:
    void use(const std::function<void(SqliteConnection&)>& work);

    QString path_;
    std::optional<SqliteConnection> connection_;
};

}  // namespace qoru
