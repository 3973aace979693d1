#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QTcpServer>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace qoru {

using WireHeaders = QList<std::pair<QByteArray, QByteArray>>;

/// A request exactly as it came over the wire.
struct SiteRequest {
    QByteArray method;
    QByteArray target;  ///< Path and query, still escaped.
    WireHeaders headers;
    QByteArray body;
    int connection = 0;  ///< The site numbers its connections from 1.

    /// These two are unescaped as UTF-8; a parameter that is missing is empty.
    QString path() const;
    QString query(const QString& name) const;

    /// The first field of that name, in any case.
    std::optional<QByteArray> header(QByteArrayView name) const;
};

struct SiteReply {
    int status = 200;
    WireHeaders headers;  ///< Content-Length is added.
    QByteArray body;
    std::chrono::milliseconds delay{0};  ///< Other requests are served meanwhile.

    static SiteReply bytes(const QByteArray& body, const QByteArray& contentType);

    /// The same for a player: with a Range header, only the part that it asks for.
    static SiteReply file(const SiteRequest& request, const QByteArray& body, const QByteArray& contentType);

    static SiteReply html(const QString& page);
    static SiteReply json(const QString& text);
    static SiteReply redirect(const QString& location, int status = 302);
};

/// What a site that fails on purpose does to one answer.
struct SiteMishap {
    enum Kind {
        none,
        slow,         ///< Sends the answer after `delay`.
        serverError,  ///< Answers 500 without asking the route.
        cutOff,       ///< Closes the connection halfway through the body.
        garbage,      ///< Sends `bytes` as the body, under the route's headers.
        reset,        ///< Resets the connection without a word.
        redirect,     ///< Sends the client to `location`, without asking the route.
    };

    Kind kind = none;
    std::chrono::milliseconds delay{0};
    QByteArray bytes;
    QString location;
};

/// An HTTP/1.1 server on loopback that keeps connections alive. It runs in the event loop of the
/// thread that made it, and so do its handlers. A path without a route is answered with 404.
class TestSite : public QObject {
public:
    using Handler = std::function<SiteReply(const SiteRequest&)>;
    using WaitingHandler = std::function<QCoro::Task<SiteReply>(SiteRequest)>;

    /// Listens at once, on a free port unless one is given. Throws when it cannot.
    explicit TestSite(quint16 port = 0);

    /// The same over another kind of server, for TLS.
    TestSite(std::unique_ptr<QTcpServer> server, QString scheme, quint16 port = 0);
    ~TestSite() override;

    /// Serves a path, for every method and query, in place of an earlier route. A path that ends in
    /// "*" serves all that begin with the rest; the longest match wins.
    void route(const QString& path, const SiteReply& reply);
    void route(const QString& path, Handler handler);

    /// For an answer that a test holds back, for example with a Completer's `future()`.
    void routeWaiting(const QString& path, WaitingHandler handler);

    /// Asked once for each request, before its route; a site without one always answers as it should.
    void setMishaps(std::function<SiteMishap(const SiteRequest&)> pick) { pickMishap_ = std::move(pick); }

    quint16 port() const { return server_->serverPort(); }

    /// "http://127.0.0.1:port" followed by the path.
    QString url(const QString& path = {}) const;

    /// In the order of their arrival, answered or not.
    const QList<SiteRequest>& requests() const { return requests_; }
    QList<SiteRequest> requestsTo(const QString& path) const;
    void forgetRequests() { requests_.clear(); }

    int openConnections() const { return openConnections_; }

    /// The requests that have come and are not answered yet.
    int unanswered() const { return unanswered_; }

private:
    void accept(QTcpSocket* socket);
    QCoro::Task<> answer(QTcpSocket* socket, SiteRequest request);
    const WaitingHandler* handlerFor(const QString& path) const;

    QString scheme_;
    std::map<QString, WaitingHandler> routes_;
    std::function<SiteMishap(const SiteRequest&)> pickMishap_;
    QList<SiteRequest> requests_;
    int connectionCount_ = 0;
    int openConnections_ = 0;
    int unanswered_ = 0;
    std::unique_ptr<QTcpServer> server_;
};

}  // namespace qoru
