#include "api/http/analyzer_http_server.h"

#include <QCoreApplication>
#include <QHttpServer>

#include "utils/error.h"
#include "utils/utils.h"

namespace qoru {

namespace {

constexpr qint64 kSweepIntervalMs = 10'000;
constexpr qint64 kIdleLimitMs = 1'800'000;

}  // namespace

AnalyzerHttpServer::AnalyzerHttpServer(Clock clock, QObject* parent) : QObject(parent), clock_(std::move(clock)) {}

AnalyzerHttpServer& AnalyzerHttpServer::instance() {
    static auto* const server = new AnalyzerHttpServer(nowMilliseconds, QCoreApplication::instance());
    return *server;
}

void AnalyzerHttpServer::start() {
    if (!boundServer_) bind();
    clearTimeoutUrl();
}

std::optional<QString> AnalyzerHttpServer::add(const QString& text, QString extension) {
    if (text.isEmpty()) return std::nullopt;
    const QString path = u'/' + Utils::uuid() + u'.' + trim(extension.remove(u'\n').remove(u'\t'));
    data_.insert(path, {text.toUtf8(), clock_()});
    // The address it listens on: a name would need the system to resolve it, and could resolve to ::1.
    return u"http://127.0.0.1:"_s + QString::number(port_) + path;
}

void AnalyzerHttpServer::bind() {
    auto server = std::make_unique<QHttpServer>(this);
    server->route(u"/<arg>"_s, [this](const QUrl&, const QHttpServerRequest& request) {
        QHttpServerResponse response = answer(request);
        response.clearHeaders();  // What the text is, only its reader knows.
        return response;
    });
    port_ = server->listen(QHostAddress::LocalHost);
    if (port_ == 0) throw Error(u"本地服务启动失败"_s);
    boundServer_ = server.release();
}

QHttpServerResponse AnalyzerHttpServer::answer(const QHttpServerRequest& request) {
    using Status = QHttpServerResponse::StatusCode;
    if (request.method() != QHttpServerRequest::Method::Get) return QHttpServerResponse(Status::Ok);
    const auto item = data_.find(request.url().path());
    if (item == data_.end()) return QHttpServerResponse(Status::NotFound);
    item->lastUseTime = clock_();
    return QHttpServerResponse(item->bytes);
}

void AnalyzerHttpServer::clearTimeoutUrl() {
    const qint64 now = clock_();
    if (now - lastClearTime_ < kSweepIntervalMs) return;
    lastClearTime_ = now;
    data_.removeIf([now](const auto& item) { return now - item.value().lastUseTime > kIdleLimitMs; });
}

}  // namespace qoru
