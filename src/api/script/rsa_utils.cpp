#include "api/script/rsa_utils.h"

#include <QScopeGuard>

#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <memory>

#include "utils/charset.h"
#include "utils/error.h"
#include "utils/log.h"
#include "utils/text.h"

namespace qoru {

namespace {

template <auto kFree>
struct Free {
    void operator()(auto* object) const { kFree(object); }
};

using Key = std::unique_ptr<EVP_PKEY, Free<EVP_PKEY_free>>;
using Number = std::unique_ptr<BIGNUM, Free<BN_free>>;

/// One of the four directions of the cipher.
struct Direction {
    bool usesPrivateKey;
    bool encrypts;
    int (*init)(EVP_PKEY_CTX*);
    int (*apply)(EVP_PKEY_CTX*, unsigned char*, size_t*, const unsigned char*, size_t);
};

const unsigned char* bytesOf(QByteArrayView data) {
    return reinterpret_cast<const unsigned char*>(data.data());
}

QByteArray decodeBase64(const QString& text) {
    const auto result = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result || text.size() % 4 != 0) throw FormatError(u"Invalid Base64"_s);
    return *result;
}

QString headerLine(const QString& label) {
    return u"-----BEGIN %1-----"_s.arg(label);
}

QByteArray derOf(const QStringList& lines) {
    QString base64;
    for (const QString& line : lines) {
        if (line.startsWith(u"-----END")) break;
        if (!base64.isEmpty() || !line.startsWith(u"-----BEGIN")) base64 += trim(line);
    }
    return decodeBase64(base64);
}

Number parameter(const Key& key, const char* name) {
    BIGNUM* value = nullptr;
    EVP_PKEY_get_bn_param(key.get(), name, &value);
    return Number(value);
}

bool primesMatchModulus(const Key& key) {
    const Number modulus = parameter(key, OSSL_PKEY_PARAM_RSA_N);
    const Number p = parameter(key, OSSL_PKEY_PARAM_RSA_FACTOR1);
    const Number q = parameter(key, OSSL_PKEY_PARAM_RSA_FACTOR2);
    const Number product(BN_new());
    const std::unique_ptr<BN_CTX, Free<BN_CTX_free>> scratch(BN_CTX_new());
    return modulus && p && q && BN_mul(product.get(), p.get(), q.get(), scratch.get()) == 1 &&
           BN_cmp(product.get(), modulus.get()) == 0;
}

/// Null when the first line speaks of this kind of key but is not exactly a known header.
Key parseKey(const QString& text, bool isPrivate) {
    const QString label = isPrivate ? u"PRIVATE KEY"_s : u"PUBLIC KEY"_s;
    const QStringList lines = text.split(u'\n');
    const bool isPkcs1 = lines.first() == headerLine(u"RSA "_s + label);
    if (lines.first().contains(label) && !isPkcs1 && lines.first() != headerLine(label)) return nullptr;

    const QByteArray der = derOf(lines);
    const unsigned char* data = bytesOf(der);
    Key key(isPrivate ? d2i_PrivateKey(EVP_PKEY_RSA, nullptr, &data, der.size())
            : isPkcs1 ? d2i_PublicKey(EVP_PKEY_RSA, nullptr, &data, der.size())
                      : d2i_PUBKEY(nullptr, &data, der.size()));
    if (!key || !EVP_PKEY_is_a(key.get(), "RSA")) throw FormatError(u"Invalid RSA key"_s);
    if (isPrivate && !primesMatchModulus(key)) throw FormatError(u"The RSA key's primes do not match its modulus"_s);
    return key;
}

std::nullopt_t failure(const QString& reason) {
    logLine(u"RSA: "_s + reason);
    return std::nullopt;
}

std::optional<QByteArray> applyToBlocks(const Direction& direction, const Key& key, QByteArrayView input) {
    if (!key) return failure(u"the key's header line is not understood"_s);
    const qsizetype blockSize = EVP_PKEY_get_size(key.get());
    const qsizetype chunkSize = direction.encrypts ? blockSize - RSA_PKCS1_PADDING_SIZE : blockSize;
    if (chunkSize <= 0) return failure(u"the modulus is too small"_s);
    if (!direction.encrypts && input.size() % blockSize != 0) return failure(u"the last block is incomplete"_s);

    const std::unique_ptr<EVP_PKEY_CTX, Free<EVP_PKEY_CTX_free>> cipher(EVP_PKEY_CTX_new(key.get(), nullptr));
    if (!cipher || direction.init(cipher.get()) != 1) return failure(u"the key cannot be used"_s);
    // From version 3.2 on, OpenSSL would answer a wrong padding with random bytes.
    EVP_PKEY_CTX_ctrl_str(cipher.get(), "rsa_pkcs1_implicit_rejection", "0");

    QByteArray output;
    std::vector<unsigned char> block(blockSize);
    for (qsizetype at = 0; at < input.size(); at += chunkSize) {
        const QByteArrayView chunk = input.sliced(at, std::min(chunkSize, input.size() - at));
        size_t size = block.size();
        if (direction.apply(cipher.get(), block.data(), &size, bytesOf(chunk), chunk.size()) != 1) {
            return failure(u"a block does not fit the key"_s);
        }
        output += QByteArrayView(block.data(), static_cast<qsizetype>(size));
    }
    return output;
}

std::optional<QString> run(const Direction& direction, const QString& text, const QString& keyText) {
    const auto forgetErrors = qScopeGuard(ERR_clear_error);
    const Key key = parseKey(keyText, direction.usesPrivateKey);
    const auto output = applyToBlocks(direction, key, direction.encrypts ? text.toUtf8() : decodeBase64(text));
    if (!output) return std::nullopt;
    if (direction.encrypts) return QString::fromLatin1(output->toBase64());
    const DecodedUtf8 plain = decodeUtf8(*output);
    if (plain.errors > 0) throw FormatError(u"The decrypted text is not UTF-8"_s);
    return plain.text;
}

}  // namespace

std::optional<QString> rsaEncrypt(const QString& text, const QString& publicKey) {
    return run({.usesPrivateKey = false, .encrypts = true, .init = EVP_PKEY_encrypt_init, .apply = EVP_PKEY_encrypt},
               text, publicKey);
}

std::optional<QString> rsaDecrypt(const QString& ciphertext, const QString& privateKey) {
    return run({.usesPrivateKey = true, .encrypts = false, .init = EVP_PKEY_decrypt_init, .apply = EVP_PKEY_decrypt},
               ciphertext, privateKey);
}

// Signing without a digest is what encrypting with the private key means.
std::optional<QString> rsaEncryptWithPrivate(const QString& text, const QString& privateKey) {
    return run({.usesPrivateKey = true, .encrypts = true, .init = EVP_PKEY_sign_init, .apply = EVP_PKEY_sign}, text,
               privateKey);
}

std::optional<QString> rsaDecryptWithPublic(const QString& ciphertext, const QString& publicKey) {
    return run({.usesPrivateKey = false,
                .encrypts = false,
                .init = EVP_PKEY_verify_recover_init,
                .apply = EVP_PKEY_verify_recover},
               ciphertext, publicKey);
}

}  // namespace qoru
