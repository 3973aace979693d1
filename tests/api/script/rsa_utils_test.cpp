#include "api/script/rsa_utils.h"

#include <openssl/encoder.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include "support/testing.h"

namespace qoru {
namespace {

class Rsa : public testing::Test {
protected:
    ~Rsa() override { EVP_PKEY_free(key_); }

    QString pem(int selection, const char* structure) const {
        OSSL_ENCODER_CTX* const encoder = OSSL_ENCODER_CTX_new_for_pkey(key_, selection, "PEM", structure, nullptr);
        unsigned char* data = nullptr;
        size_t size = 0;
        OSSL_ENCODER_to_data(encoder, &data, &size);
        QString text = QString::fromLatin1(QByteArrayView(data, static_cast<qsizetype>(size)));
        OPENSSL_free(data);
        OSSL_ENCODER_CTX_free(encoder);
        return text;
    }

    static QString bare(const QString& pem) { return pem.section('\n', 1, -3).remove('\n'); }

    EVP_PKEY* key_ = EVP_RSA_gen(1024);
    const QString publicKey = pem(EVP_PKEY_PUBLIC_KEY, "SubjectPublicKeyInfo");
    const QString privateKey = pem(EVP_PKEY_KEYPAIR, "PrivateKeyInfo");
};

TEST_F(Rsa, CarriesLongTextsBothWaysWithEveryFormOfKey) {
    const std::pair<QString, QString> forms[] = {
        {publicKey, privateKey},
        {bare(publicKey), bare(privateKey)},
        {pem(EVP_PKEY_PUBLIC_KEY, "type-specific"), pem(EVP_PKEY_KEYPAIR, "type-specific")},
    };
    const QString text = QString(100, u'密');
    for (const auto& [publicForm, privateForm] : forms) {
        const QString secret = rsaEncrypt(text, publicForm).value();
        EXPECT_EQ(QByteArray::fromBase64(secret.toLatin1()).size(), 3 * 128);
        EXPECT_EQ(rsaDecrypt(secret, privateForm), text);
        EXPECT_EQ(rsaDecryptWithPublic(rsaEncryptWithPrivate(text, privateForm).value(), publicForm), text);
    }
    EXPECT_EQ(rsaEncrypt("", publicKey), "");
}

TEST_F(Rsa, GivesNothingWhenTheCipherFailsAndThrowsForBrokenInput) {
    EXPECT_EQ(rsaDecrypt(QByteArray(130, 'x').toBase64(), privateKey), std::nullopt);
    EXPECT_EQ(rsaDecrypt(rsaEncryptWithPrivate("other padding", privateKey).value(), privateKey), std::nullopt);
    EXPECT_EQ(rsaEncrypt("x", QString(publicKey).replace("\n", "\r\n")), std::nullopt);

    QByteArray otherModulus = QByteArray::fromBase64(bare(privateKey).toLatin1());
    otherModulus[80] = static_cast<char>(otherModulus[80] ^ 1);
    const QByteArray twoBlocks = QByteArray::fromBase64(rsaEncrypt("x" + QString(50, u'密'), publicKey)->toLatin1());
    EXPECT_THROW(rsaDecrypt(twoBlocks.left(128).toBase64(), privateKey), FormatError);
    EXPECT_THROW(rsaEncryptWithPrivate("x", otherModulus.toBase64()), FormatError);
    EXPECT_THROW(rsaDecrypt("not Base64!", privateKey), FormatError);
    EXPECT_THROW(rsaEncrypt("x", "AAAA"), FormatError);
    EXPECT_THROW(rsaDecrypt("", publicKey), FormatError);
}

}  // namespace
}  // namespace qoru
