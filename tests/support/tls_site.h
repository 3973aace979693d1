#pragma once

#include "support/test_site.h"

namespace qoru {

/// A test site over TLS, with a new self-signed certificate for 127.0.0.1.
class TlsSite : public TestSite {
public:
    TlsSite();

    /// In PEM form, for a client that is to trust it.
    const QByteArray& certificate() const { return certificate_; }

private:
    struct Identity;
    explicit TlsSite(const Identity& identity);

    QByteArray certificate_;
};

}  // namespace qoru
