#pragma once

#include <QStringList>

#include "support/raw_server.h"

namespace qoru {

/// An HTTP and SOCKS5 proxy on one loopback port. Whatever host is asked for, it connects to that port
/// of loopback, so a test site behind it can stand for any domain.
class TestProxy {
public:
    TestProxy();

    QString httpUrl() const { return server_.url(); }

    /// With names left to the proxy to look up.
    QString socksUrl() const;

    /// The "host:port" that each connection asked for.
    const QStringList& targets() const { return targets_; }

private:
    void serveHttp(QTcpSocket& client);
    void serveSocks(QTcpSocket& client);
    QTcpSocket& relay(QTcpSocket& client, const QString& host, quint16 port);

    QStringList targets_;
    RawServer server_;
};

}  // namespace qoru
