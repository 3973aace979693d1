/*
 * Stores responses in one SQLite table, with status, headers and redirect in a JSON head and the
 * body as a blob. Every operation but clear() goes through use(), which opens the database when it
 * is needed and answers an exception by deleting the files. The next operation then begins with an
 * empty table.
 */
#include "api/http/response_store.h"

#include <QFile>

#include "utils/json.h"
#include "utils/log.h"

namespace qoru {
namespace {

/// Pairs of name and value, since a response may repeat a name.
Json encodeFields(const HeaderFields& headers) {
    // Each pair is a list of two, so order and repeated names survive the round trip through
    // decodeFields.
    Json pairs = Json::array();
    for (const auto& [name, value] : headers) pairs.push_back({name, value});
    return pairs;
}

/// Entries written before names could repeat hold an object.
HeaderFields decodeFields(const Json& fields) {
    if (!fields.is_array()) return convertHeaders(fields);
    HeaderFields headers;
    for (const Json& pair : fields) headers.add(pair.at(0).get<QString>(), pair.at(1).get<QString>());
    return headers;
}

QString encodeHead(const HttpResponse& response) {
    const RequestOptions::Extra& extra = response.requestOptions.extra;
    return jsonEncode({{"status", response.statusCode},
                       {"headers", encodeFields(response.headers)},
                       {"location", extra.location},
                       {"originalUrl", extra.originalUrl}});
}

// A missing status or header list throws, which makes use() discard the whole store.
HttpResponse decodeHead(const QString& text) {
    const Json head = jsonDecode(text);
    HttpResponse response{.statusCode = head.at("status").get<int>(), .headers = decodeFields(head.at("headers"))};
    response.requestOptions.extra.location = jsonStrict<QString>(head, "location");
    response.requestOptions.extra.originalUrl = jsonStrict<QString>(head, "originalUrl");
    return response;
}

}  // namespace

ResponseStore::ResponseStore(const QString& folder) : path_(folder + u"/qoru_HttpCache.sqlite"_s) {}

QSet<QString> ResponseStore::sweep(qint64 now) {
    QSet<QString> keys;
    use([&](SqliteConnection& store) {
        // An entry whose expiry equals now is already gone, here as in renew().
        store.run("DELETE FROM responses WHERE expiry <= ?", now);
        for (SqliteRows rows = store.query("SELECT key FROM responses"); rows.next();) keys.insert(rows.text(0));
    });
    return keys;
}

// The order of the statements matters. With an expiry of 5000 and now at 6000, the entry is
// deleted first, so the update finds no row and nothing is returned. Were the update first, it
// would bring the expired entry back to life.
std::optional<HttpResponse> ResponseStore::renew(const QString& key, qint64 now, qint64 expiry) {
    std::optional<HttpResponse> response;
    use([&](SqliteConnection& store) {
        store.run("DELETE FROM responses WHERE key = ? AND expiry <= ?", key, now);
        store.run("UPDATE responses SET expiry = ? WHERE key = ?", expiry, key);
        SqliteRows rows = store.query("SELECT head, body FROM responses WHERE key = ?", key);
        // Leaves only the lambda; the result stays empty.
        if (!rows.next()) return;
        response = decodeHead(rows.text(0));
        response->data = rows.blob(1).toByteArray();
    });
    return response;
}

void ResponseStore::put(const QString& key, const HttpResponse& response, qint64 expiry) {
    use([&](SqliteConnection& store) {
        // The values stand in the order of the table's columns. An entry with the same key is
        // replaced.
        store.run("REPLACE INTO responses VALUES (?, ?, ?, ?)", key, expiry, encodeHead(response), response.data);
    });
}

void ResponseStore::remove(const QString& key) {
    use([&](SqliteConnection& store) { store.run("DELETE FROM responses WHERE key = ?", key); });
}

// The connection is closed before the files go, since Windows does not delete a file that SQLite
// holds open. The "-wal" and "-shm" files belong to the same database and must not be left beside
// a new one.
void ResponseStore::clear() {
    connection_.reset();
    for (const auto suffix : {""_L1, "-wal"_L1, "-shm"_L1}) QFile::remove(path_ + suffix);
}

// Work that throws is not repeated, and the caller keeps whatever result it had set up before.
void ResponseStore::use(const std::function<void(SqliteConnection&)>& work) {
    try {
        // Empty at first and after each clear(). If creating the table fails, clear() drops the
        // connection too, so the next call tries both again.
        if (!connection_) {
            connection_.emplace(path_);
            connection_->run(
                "CREATE TABLE IF NOT EXISTS responses (key TEXT PRIMARY KEY, expiry INTEGER, head TEXT, body BLOB)");
        }
        work(*connection_);
    } catch (const std::exception& error) {
        logLine(u"starting the response cache afresh: "_s + errorText(error));
        clear();
    }
}

}  // namespace qoru
