/*
 * Keeps texts in memory and serves them over loopback HTTP until they have lain idle for half an
 * hour. `start` binds the server once and sweeps out idle texts; `add` then stores a text under a
 * fresh path and returns its URL; `answer` finds a text by that path and renews its time. The map
 * and both byte counts change together under one mutex, since `add` may run on another thread,
 * while the port is atomic and read without the lock.
 */
#include "api/http/analyzer_http_server.h"

#include <QCoreApplication>
#include <QHash>
#include <QHttpServer>

#include "utils/error.h"
#include "utils/utils.h"

namespace qoru {

namespace {

constexpr qint64 kSweepIntervalMs = 10'000;
constexpr qint64 kIdleLimitMs = 1'800'000;

/// The media type of a registered text by the extension of its address. The bytes are always UTF-8,
/// and say so: a page whose own tags name another charset would be misread otherwise.
QByteArray contentTypeOf(QStringView path) {
    static const QHash<QString, QByteArray> types = {
        {u"html"_s, "text/html"},
        {u"htm"_s, "text/html"},
        {u"json"_s, "application/json"},
        {u"js"_s, "text/javascript"},
        {u"css"_s, "text/css"},
        {u"xml"_s, "text/xml"},
        {u"m3u8"_s, "application/vnd.apple.mpegurl"},
        {u"m3u"_s, "audio/x-mpegurl"},
        {u"mpd"_s, "application/dash+xml"},
    };
    const qsizetype dot = path.lastIndexOf(u'.');
    // A path without a dot gives an empty extension, which is not in the table and so falls back
    // to text/plain. "/x.M3U8" is looked up as "m3u8".
    const QString extension = dot < 0 ? QString() : path.sliced(dot + 1).toString().toLower();
    return types.value(extension, "text/plain") + "; charset=utf-8";
}

}  // namespace

AnalyzerHttpServer::AnalyzerHttpServer(Clock clock, QObject* parent) : QObject(parent), clock_(std::move(clock)) {}

AnalyzerHttpServer& AnalyzerHttpServer::instance() {
    static auto* const server = new AnalyzerHttpServer(nowMilliseconds, QCoreApplication::instance());
    return *server;
}

void AnalyzerHttpServer::start() {
    if (!boundServer_) bind();
    // No timer runs, so idle texts stay until a later `start` sweeps them.
    clearTimeoutUrl();
}

std::optional<QString> AnalyzerHttpServer::add(const QString& text, QString extension, const QString& owner) {
    if (text.isEmpty()) return std::nullopt;
    // Read once, so that the check and the URL below use the same port. It is 0 until `bind` has
    // succeeded.
    const quint16 port = port_;
    if (port == 0) throw Error(u"本地服务未启动"_s);
    QByteArray bytes = text.toUtf8();
    const QString path = u'/' + Utils::uuid() + u'.' + trim(extension.remove(u'\n').remove(u'\t'));
    const QMutexLocker locker(&mutex_);
    // For a new owner this inserts a count of 0, which the failing path below has to take out
    // again.
    qsizetype& ownerBytes = bytesOf_[owner];
    if (ownerBytes + bytes.size() > kRuleBytes || bytes_ + bytes.size() > kAllBytes) {
        // Worked out before the removal, which leaves the reference `ownerBytes` dangling. An
        // owner with 15 MB that adds 2 MB fails on its own share, whatever the total is.
        const bool ownShare = ownerBytes + bytes.size() > kRuleBytes;
        if (ownerBytes == 0) bytesOf_.remove(owner);
        throw LimitError(u"本地服务中%1的内容将超过 %2 MB，未能加入（闲置 30 分钟的内容会被移除）"_s.arg(
            ownShare ? u"此规则"_s : u"所有规则"_s, QString::number((ownShare ? kRuleBytes : kAllBytes) >> 20)));
    }
    ownerBytes += bytes.size();
    bytes_ += bytes.size();
    data_.insert(path, {std::move(bytes), clock_(), owner});
    // The address it listens on: a name would need the system to resolve it, and could resolve to ::1.
    return u"http://127.0.0.1:"_s + QString::number(port) + path;
}

void AnalyzerHttpServer::bind() {
    auto server = std::make_unique<QHttpServer>(this);
    server->route(u"/<arg>"_s, [this](const QUrl&, const QHttpServerRequest& request) {
        QHttpServerResponse response = answer(request);
        // Qt's guess of the type from the bytes is no label for a text of any kind.
        const QByteArray type = response.statusCode() == QHttpServerResponse::StatusCode::Ok &&
                                        request.method() == QHttpServerRequest::Method::Get
                                    ? contentTypeOf(request.url().path())
                                    : QByteArray();
        response.clearHeaders();
        if (!type.isEmpty()) response.setHeader("Content-Type", type);
        return response;
    });
    // Without a port number the system picks a free one.
    port_ = server->listen(QHostAddress::LocalHost);
    if (port_ == 0) throw Error(u"本地服务启动失败"_s);
    // Released only once it listens: after a throw the unique_ptr destroys the server, and the
    // next `start` tries again. From here on the QObject parent owns it.
    boundServer_ = server.release();
}

QHttpServerResponse AnalyzerHttpServer::answer(const QHttpServerRequest& request) {
    using Status = QHttpServerResponse::StatusCode;
    if (request.method() != QHttpServerRequest::Method::Get) return QHttpServerResponse(Status::Ok);
    const QMutexLocker locker(&mutex_);
    const auto item = data_.find(request.url().path());
    if (item == data_.end()) return QHttpServerResponse(Status::NotFound);
    // Each GET restarts the 30 minutes, so a text in use is not swept.
    item->lastUseTime = clock_();
    return QHttpServerResponse(item->bytes);
}

void AnalyzerHttpServer::clearTimeoutUrl() {
    const qint64 now = clock_();
    // The sweep walks every text under the lock, so calls within 10 seconds of the last one skip
    // it.
    if (now - lastClearTime_ < kSweepIntervalMs) return;
    lastClearTime_ = now;
    const QMutexLocker locker(&mutex_);
    data_.removeIf([this, now](const auto& item) {
        if (now - item.value().lastUseTime <= kIdleLimitMs) return false;
        const qsizetype size = item.value().bytes.size();
        bytes_ -= size;
        // An owner whose last text goes loses its entry too, so the map holds no owners without
        // bytes.
        if ((bytesOf_[item.value().owner] -= size) == 0) bytesOf_.remove(item.value().owner);
        return true;
    });
}

}  // namespace qoru
