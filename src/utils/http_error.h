#pragma once

#include <optional>

#include "utils/error.h"

namespace qoru {

/// A request that failed. Utils::getExceptionMessage names it to the user by its kind.
class HttpError : public Error {
public:
    enum class Kind {
        connectionTimeout,
        sendTimeout,
        receiveTimeout,
        badCertificate,
        badResponse,  ///< A status that is not accepted.
        connectionError,
        handshake,  ///< TLS failed for another reason than the certificate.
        socket,
        client,  ///< Any other failure of the transport.
        cancel,
    };

    HttpError(Kind kind, const std::optional<QString>& message);

    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

}  // namespace qoru
