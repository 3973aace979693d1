/*
 * Listens on a loopback port that the system picks and hands each connection's socket to one
 * Behaviour. The static functions make such behaviours. The counters follow the sockets' signals,
 * so they move only while events are processed.
 */
#include "support/raw_server.h"

#include <sys/socket.h>

#include "utils/error.h"
#include "utils/text.h"

namespace qoru {

RawServer::RawServer(Behaviour behaviour) : behaviour_(std::move(behaviour)) {
    if (!server_->listen(QHostAddress::LocalHost)) throw Error(server_->errorString());
    connect(server_.get(), &QTcpServer::newConnection, this, [this] {
        QTcpSocket* socket = server_->nextPendingConnection();
        ++connectionCount_;
        ++openConnections_;
        connect(socket, &QTcpSocket::disconnected, this, [this] { --openConnections_; });
        // A client that connects and sends nothing is counted but gets no answer; later bytes do
        // not run the behaviour again.
        connect(
            socket, &QTcpSocket::readyRead, this, [this, socket] { behaviour_(*socket); }, Qt::SingleShotConnection);
    });
}

// The sockets signal their end while the counters are still there.
RawServer::~RawServer() {
    server_.reset();
}

RawServer::Behaviour RawServer::stallsAfter(const QByteArray& bytes) {
    return [bytes](QTcpSocket& socket) { socket.write(bytes); };
}

RawServer::Behaviour RawServer::closesAfter(const QByteArray& bytes) {
    return [bytes](QTcpSocket& socket) {
        socket.write(bytes);
        // Closes only after the bytes still waiting have been written.
        socket.disconnectFromHost();
    };
}

RawServer::Behaviour RawServer::neverEndsAfter(const QByteArray& bytes) {
    return [bytes](QTcpSocket& socket) {
        // Connected before the first write, whose bytesWritten starts the chain. The check for 0
        // keeps at most one block of filler waiting when the client reads slowly.
        connect(&socket, &QTcpSocket::bytesWritten, &socket, [&socket, filler = QByteArray(1 << 20, 'x')] {
            if (socket.bytesToWrite() == 0) socket.write(filler);
        });
        socket.write(bytes);
    };
}

RawServer::Behaviour RawServer::resets() {
    return [](QTcpSocket& socket) {
        // Lingering for 0 seconds makes the close send a reset instead of an orderly end.
        const linger atOnce{.l_onoff = 1, .l_linger = 0};
        setsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_LINGER, &atOnce, sizeof atOnce);
        socket.abort();
    };
}

// A privileged port, which no other test can be given meanwhile.
QString RawServer::deadUrl() {
    return u"http://127.0.0.1:1"_s;
}

QString RawServer::url() const {
    return u"http://127.0.0.1:%1"_s.arg(server_->serverPort());
}

}  // namespace qoru
