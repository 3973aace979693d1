#pragma once

#include <QString>

#include <optional>

// RSA with PKCS#1 v1.5 padding over texts of any length, block by block. Any thread may call these.
//
// A key is PEM (PKCS#1, PKCS#8 or SubjectPublicKeyInfo) or the bare Base64 of one of the last two; a
// ciphertext is Base64. The result is absent for a header line that names none of these forms and when
// the cipher fails. A broken key, broken Base64 and a plaintext that is not UTF-8 throw FormatError.

namespace qoru {

std::optional<QString> rsaEncrypt(const QString& text, const QString& publicKey);
std::optional<QString> rsaDecrypt(const QString& ciphertext, const QString& privateKey);
std::optional<QString> rsaEncryptWithPrivate(const QString& text, const QString& privateKey);
std::optional<QString> rsaDecryptWithPublic(const QString& ciphertext, const QString& publicKey);

}  // namespace qoru
