/*
 * Tells SOCKS from HTTP clients by their first byte, answers each handshake, and then copies bytes
 * both ways between the client and a socket to loopback. Both ways end in relay(), which notes the
 * host that was asked for but uses only its port.
 */
#include "support/test_proxy.h"

#include <QUrl>
#include <QtEndian>

#include "utils/text.h"

// Each greeting is small and written at once, so on loopback it arrives whole.

namespace qoru {

constexpr char kSocksVersion = 5;

TestProxy::TestProxy()
    : server_([this](QTcpSocket& client) {
          // Peeking leaves the byte in place, so the chosen method still reads the whole greeting.
          client.peek(1).startsWith(kSocksVersion) ? serveSocks(client) : serveHttp(client);
      }) {}

QString TestProxy::socksUrl() const {
    return httpUrl().replace("http"_L1, "socks5h"_L1);
}

void TestProxy::serveHttp(QTcpSocket& client) {
    QByteArray request = client.readAll();
    const QByteArray target = request.split(' ').value(1);
    const bool tunnels = request.startsWith("CONNECT ");
    // A CONNECT target such as "a.test:443" has no scheme; the slashes make QUrl read it as host
    // and port.
    const QUrl url = QUrl::fromEncoded(tunnels ? "//" + target : target);
    QTcpSocket& site = relay(client, url.host(), url.port());
    if (tunnels) {
        client.write("HTTP/1.1 200 Connection established\r\n\r\n");
    } else {
        site.write(request.replace("http://" + url.authority().toLatin1(), ""));
    }
}

void TestProxy::serveSocks(QTcpSocket& client) {
    client.readAll();
    client.write(QByteArray::fromHex("0500"));
    const auto serveRequest = [this, &client] {
        // Version, command, a reserved byte, the address type "name", its length; the name; the port.
        const QByteArray request = client.readAll();
        const auto port = qFromBigEndian<quint16>(request.last(2).constData());
        relay(client, QString::fromLatin1(request.sliced(5).chopped(2)), port);
        client.write(QByteArray::fromHex("050000017f0000010000"));
    };
    // Once only, because whatever follows the request is payload that relay() carries.
    QObject::connect(&client, &QTcpSocket::readyRead, &client, serveRequest, Qt::SingleShotConnection);
}

QTcpSocket& TestProxy::relay(QTcpSocket& client, const QString& host, quint16 port) {
    targets_.append(host + u':' + QString::number(port));
    auto* site = new QTcpSocket(&client);
    for (const auto& [from, to] : {std::pair{&client, site}, std::pair{site, &client}}) {
        QObject::connect(from, &QTcpSocket::readyRead, to, [from = from, to = to] { to->write(from->readAll()); });
        QObject::connect(from, &QTcpSocket::disconnected, to, &QTcpSocket::disconnectFromHost, Qt::QueuedConnection);
    }
    site->connectToHost(QHostAddress::LocalHost, port);
    return *site;
}

}  // namespace qoru
