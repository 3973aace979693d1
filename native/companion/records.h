#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What the program and the companion library tell each other. An enum travels as its value's position.

namespace qoru {

enum class ConvType {
    zhCn,  ///< To simplified characters.
    zhTw,  ///< To traditional characters.
};

enum class CompanionHttpMethod { Get, post, put, delete_, head };

struct CompanionHttpHeader {
    QString name;
    QString value;
    bool operator==(const CompanionHttpHeader&) const = default;
};

struct CompanionRequest {
    QString url;
    qint64 id = 0;      ///< Chosen by the caller; every callback of the request carries it.
    bool flag = false;  ///< Whether the library follows redirects.
    QByteArray body;
    CompanionHttpMethod method = CompanionHttpMethod::Get;
    QList<CompanionHttpHeader> headers;
    bool operator==(const CompanionRequest&) const = default;
};

/// What kind of failure ended a request, for the program to name it to the user.
enum class CompanionFailure {
    other,
    badResponse,  ///< The answer came, but not whole or not readable: a body cut off, a broken compression.
    connectTimeout,
    sendTimeout,
    receiveTimeout,
    badCertificate,
    handshake,   ///< TLS failed for another reason than the certificate.
    connection,  ///< No connection: no such host, refused, no proxy.
    socket,      ///< The connection broke, or what came over it was no HTTP.
};

/// The head of a response.
struct CompanionResponse {
    qint64 statusCode = 0;
    qint64 contentLength = -1;  ///< Negative when it is not known.
    QList<CompanionHttpHeader> headers;
    qint64 id = 0;
    bool operator==(const CompanionResponse&) const = default;
};

}  // namespace qoru
