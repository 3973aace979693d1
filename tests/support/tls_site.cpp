/*
 * Makes a fresh key and a certificate signed with it, hands both to a TLS server, and lets the
 * plain test site run on top of that. The identity is needed only during construction; afterwards
 * the server holds its configuration and the site keeps the certificate as PEM.
 */
#include "support/tls_site.h"

#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>

#include <openssl/x509.h>

#include "utils/text.h"

namespace qoru {
namespace {

template <typename T>
QByteArray toDer(int (*encode)(const T*, uchar**), const T* value) {
    // The first call only measures. The second writes and moves `out` past the end, which is why
    // it gets a pointer of its own.
    QByteArray der(encode(value, nullptr), Qt::Uninitialized);
    auto* out = reinterpret_cast<uchar*>(der.data());
    encode(value, &out);
    return der;
}

}  // namespace

struct TlsSite::Identity {
    Identity() {
        constexpr long kDaySeconds = 86'400;
        const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pair(
            EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free);
        const std::unique_ptr<X509, decltype(&X509_free)> x509(X509_new(), X509_free);
        X509_NAME* name = X509_get_subject_name(x509.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const uchar*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name, which makes it self-signed.
        X509_set_issuer_name(x509.get(), name);
        // Valid from a day ago until a day ahead.
        X509_gmtime_adj(X509_getm_notBefore(x509.get()), -kDaySeconds);
        X509_gmtime_adj(X509_getm_notAfter(x509.get()), kDaySeconds);
        X509_set_pubkey(x509.get(), pair.get());
        // Signing comes last, since the signature covers all the fields set above.
        X509_sign(x509.get(), pair.get(), EVP_sha256());
        certificate = QSslCertificate(toDer(i2d_X509, x509.get()), QSsl::Der);
        key = QSslKey(toDer(i2d_PrivateKey, pair.get()), QSsl::Ec, QSsl::Der);
    }

    std::unique_ptr<QTcpServer> makeServer() const {
        QSslConfiguration configuration;
        configuration.setLocalCertificate(certificate);
        configuration.setPrivateKey(key);
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        auto server = std::make_unique<QSslServer>();
        server->setSslConfiguration(configuration);
        return server;
    }

    QSslCertificate certificate;
    QSslKey key;
};

// The temporary lives until the other constructor is done, so server and certificate come from one
// identity.
TlsSite::TlsSite() : TlsSite(Identity()) {}

TlsSite::TlsSite(const Identity& identity)
    : TestSite(identity.makeServer(), u"https"_s), certificate_(identity.certificate.toPem()) {}

}  // namespace qoru
