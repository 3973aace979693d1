#pragma once

#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

namespace qoru {

/// A server on loopback that keeps to no protocol, for answers that no sound site gives.
class RawServer : public QObject {
public:
    using Behaviour = std::function<void(QTcpSocket&)>;

    /// `behaviour` runs once for each connection, when its first bytes have come.
    explicit RawServer(Behaviour behaviour);
    ~RawServer() override;

    /// Sends the bytes, then says no more and keeps the connection open.
    static Behaviour stallsAfter(const QByteArray& bytes);
    static Behaviour closesAfter(const QByteArray& bytes);

    /// Sends the bytes, then filler for as long as the client reads.
    static Behaviour neverEndsAfter(const QByteArray& bytes);
    static Behaviour resets();

    /// The URL of a port on which nothing listens.
    static QString deadUrl();

    QString url() const;
    int connectionCount() const { return connectionCount_; }
    int openConnections() const { return openConnections_; }

private:
    Behaviour behaviour_;
    int connectionCount_ = 0;
    int openConnections_ = 0;
    std::unique_ptr<QTcpServer> server_ = std::make_unique<QTcpServer>();
};

}  // namespace qoru
