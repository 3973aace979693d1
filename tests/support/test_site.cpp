/*
 * Parses requests from each connection's input, records them, and runs a coroutine per request
 * that picks a mishap, asks the route and writes the reply. Every route is stored as a waiting
 * handler, so plain and held-back answers take the same way. A socket may vanish while a handler
 * waits or a delay runs, so the coroutine checks for it and timers are bound to it. The counters
 * follow connections and answers to their end, even when nothing was sent.
 */
#include "support/test_site.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>

#include "utils/async.h"
#include "utils/error.h"
#include "utils/text.h"

namespace qoru {
namespace {

QString unescape(const QByteArray& text) {
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text));
}

/// Takes the first request off the input, once all of it is there.
std::optional<SiteRequest> takeRequest(QByteArray& input) {
    const QByteArrayView blankLine = "\r\n\r\n";
    const qsizetype headSize = input.indexOf(blankLine);
    if (headSize < 0) return std::nullopt;

    // The lines keep their "\r": trimmed() takes it off the header values, and in the request line
    // it hangs on the third word, which is not used.
    QByteArrayList lines = input.first(headSize).split('\n');
    const QByteArrayList words = lines.takeFirst().split(' ');
    SiteRequest request{.method = words.value(0), .target = words.value(1)};
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        request.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
    }

    const qsizetype bodyStart = headSize + blankLine.size();
    const qsizetype bodySize = request.header("content-length").value_or("0").toUInt();
    // Nothing has been removed from the input yet, so the next bytes simply start the parse again
    // from the beginning.
    if (input.size() < bodyStart + bodySize) return std::nullopt;
    request.body = input.sliced(bodyStart, bodySize);
    input.remove(0, bodyStart + bodySize);
    return request;
}

QByteArray serialize(const SiteReply& reply, bool withBody) {
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(reply.status) + " Status\r\n";
    for (const auto& [name, value] : reply.headers) bytes += name + ": " + value + "\r\n";
    bytes += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n";
    return withBody ? bytes + reply.body : bytes;
}

// Wraps a finished reply in a task, so that answer() can await plain handlers like waiting ones.
QCoro::Task<SiteReply> answerAtOnce(SiteReply reply) {
    co_return reply;
}

void resetConnection(QTcpSocket& socket) {
    // With lingering on and a time of zero, closing drops unsent data and sends a TCP reset
    // instead of an orderly end.
    const linger atOnce{.l_onoff = 1, .l_linger = 0};
    setsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_LINGER, &atOnce, sizeof atOnce);
    socket.abort();
}

}  // namespace

QString SiteRequest::path() const {
    return unescape(target.split('?').first());
}

QString SiteRequest::query(const QString& name) const {
    const qsizetype mark = target.indexOf('?');
    if (mark < 0) return {};
    // Plus signs become spaces before the percent escapes are decoded, so an escaped plus
    // survives: "q=a+b%2Bc" gives "a b+c".
    for (const QByteArray& parameter : target.sliced(mark + 1).replace('+', ' ').split('&')) {
        const qsizetype equals = parameter.indexOf('=');
        if (equals >= 0 && unescape(parameter.first(equals)) == name) return unescape(parameter.sliced(equals + 1));
    }
    return {};
}

std::optional<QByteArray> SiteRequest::header(QByteArrayView name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    }
    return std::nullopt;
}

SiteReply SiteReply::bytes(const QByteArray& body, const QByteArray& contentType) {
    return {.headers = {{"Content-Type", contentType}}, .body = body};
}

SiteReply SiteReply::file(const SiteRequest& request, const QByteArray& body, const QByteArray& contentType) {
    SiteReply reply = bytes(body, contentType);
    reply.headers.emplaceBack("Accept-Ranges", "bytes");
    // "bytes=2-5" becomes "2" and "5"; without the header there is one empty part, and the whole
    // body goes out with status 200.
    const QByteArrayList bounds = request.header("range").value_or("").split('=').last().split('-');
    if (bounds.size() != 2) return reply;

    const qsizetype first = bounds[0].toLongLong();
    // Both ends are inclusive. For a body of 10 bytes, "4-" gives 4 to 9 and "2-50" gives 2 to 9,
    // while "10-" starts past the end and gets 416.
    const qsizetype last = std::min(bounds[1].isEmpty() ? body.size() : bounds[1].toLongLong(), body.size() - 1);
    if (first > last) return {.status = 416};
    reply.status = 206;
    reply.headers.emplaceBack("Content-Range", u"bytes %1-%2/%3"_s.arg(first).arg(last).arg(body.size()).toLatin1());
    reply.body = body.sliced(first, last - first + 1);
    return reply;
}

SiteReply SiteReply::html(const QString& page) {
    return bytes(page.toUtf8(), "text/html; charset=utf-8");
}

SiteReply SiteReply::json(const QString& text) {
    return bytes(text.toUtf8(), "application/json");
}

SiteReply SiteReply::redirect(const QString& location, int status) {
    return {.status = status, .headers = {{"Location", location.toUtf8()}}};
}

TestSite::TestSite(quint16 port) : TestSite(std::make_unique<QTcpServer>(), u"http"_s, port) {}

TestSite::TestSite(std::unique_ptr<QTcpServer> server, QString scheme, quint16 port)
    : scheme_(std::move(scheme)), server_(std::move(server)) {
    constexpr int kBacklog = 1024;
    // The backlog takes effect in listen(), so it has to be set before that call.
    server_->setListenBacklogSize(kBacklog);
    server_->setMaxPendingConnections(kBacklog);
    if (!server_->listen(QHostAddress::LocalHost, port)) throw Error(server_->errorString());
    connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* socket = server_->nextPendingConnection()) accept(socket);
    });
}

// The sockets signal their end while the rest of the site is still there.
TestSite::~TestSite() {
    // They are children of the server and go with it; their disconnected handlers still use this
    // object's counter.
    server_.reset();
}

void TestSite::route(const QString& path, const SiteReply& reply) {
    route(path, [reply](const SiteRequest&) { return reply; });
}

void TestSite::route(const QString& path, Handler handler) {
    routeWaiting(path,
                 [handler = std::move(handler)](const SiteRequest& request) { return answerAtOnce(handler(request)); });
}

void TestSite::routeWaiting(const QString& path, WaitingHandler handler) {
    routes_[path] = std::move(handler);
}

QString TestSite::url(const QString& path) const {
    return u"%1://127.0.0.1:%2"_s.arg(scheme_).arg(port()) + path;
}

QList<SiteRequest> TestSite::requestsTo(const QString& path) const {
    QList<SiteRequest> found = requests_;
    found.removeIf([&](const SiteRequest& request) { return request.path() != path; });
    return found;
}

void TestSite::accept(QTcpSocket* socket) {
    ++openConnections_;
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        --openConnections_;
        socket->deleteLater();
    });
    // The lambda owns the state of one connection: its number, taken once here, and the input that
    // does not make a full request yet.
    connect(socket, &QTcpSocket::readyRead, this,
            [this, socket, connection = ++connectionCount_, input = QByteArray()]() mutable {
                input += socket->readAll();
                // One read may bring several requests, or only a part of one.
                while (auto request = takeRequest(input)) {
                    request->connection = connection;
                    requests_.append(*request);
                    // The coroutine gets its own copy of the request, as it may outlive this loop.
                    detach(answer(socket, *request));
                }
            });
}

QCoro::Task<> TestSite::answer(QTcpSocket* socket, SiteRequest request) {
    const QPointer alive(socket);
    // Until the answer is sent, or can never be.
    ++unanswered_;
    // The deleter runs when the last copy goes, even though the pointer is null. Copies live in
    // this coroutine and in `send`, so the count drops on every way out: a reset, a lost socket,
    // or a delayed answer whose timer never fires.
    const std::shared_ptr<void> answered(nullptr, [site = QPointer(this)](void*) {
        if (site) --site->unanswered_;
    });
    const SiteMishap mishap = pickMishap_ ? pickMishap_(request) : SiteMishap();
    if (mishap.kind == SiteMishap::reset) {
        resetConnection(*socket);
        co_return;
    }
    SiteReply reply{.status = 404};
    if (mishap.kind == SiteMishap::serverError) {
        reply = {.status = 500, .body = "Internal Server Error"};
    } else if (mishap.kind == SiteMishap::redirect) {
        reply = SiteReply::redirect(mishap.location);
    } else if (const WaitingHandler* found = handlerFor(request.path())) {
        // A copy, because the route may be replaced while its handler is suspended, which would
        // destroy the closure that it runs in.
        const WaitingHandler handler = *found;
        reply = co_await handler(request);
    }
    if (!alive) co_return;
    // Replaced before serializing, so Content-Length fits the garbage.
    if (mishap.kind == SiteMishap::garbage) reply.body = mishap.bytes;
    if (mishap.kind == SiteMishap::slow) reply.delay += mishap.delay;

    QByteArray bytes = serialize(reply, request.method != "HEAD");
    const bool cutOff = mishap.kind == SiteMishap::cutOff;
    // Cut after serializing, so Content-Length still promises the full body: of 10 bytes, 6 are
    // dropped and 4 sent. The extra 1 makes even an answer with an empty body incomplete.
    if (cutOff) bytes.chop(reply.body.size() / 2 + 1);
    const auto send = [socket, bytes, closes = cutOff || request.header("connection") == "close", answered] {
        (void)answered;
        socket->write(bytes);
        // Closes only after the bytes written above have gone out.
        if (closes) socket->disconnectFromHost();
    };
    if (reply.delay.count() > 0) {
        // With the socket as its context, the timer is dropped when the socket goes first.
        QTimer::singleShot(reply.delay, Qt::PreciseTimer, socket, send);
    } else {
        send();
    }
}

const TestSite::WaitingHandler* TestSite::handlerFor(const QString& path) const {
    auto found = routes_.find(path);
    for (qsizetype size = path.size(); found == routes_.end() && size >= 0; --size) {
        found = routes_.find(path.first(size) + u'*');
    }
    return found == routes_.end() ? nullptr : &found->second;
}

}  // namespace qoru
