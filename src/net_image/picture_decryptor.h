#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace qoru {

/// The decryption hook: a controller hands one to its picture views, as their `decrypt`, for sites that
/// serve pictures scrambled. The cache keeps what was downloaded, so it runs on every load of the file.
/// As it stands for the site of the pictures, it also names the user agent that their downloads send.
class PictureDecryptor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A controller provides it")

public:
    using QObject::QObject;

    /// The bytes to decode in place of the file's. Called on the UI thread; when it throws, the view
    /// shows its error view.
    virtual QCoro::Task<QByteArray> decrypt(QString url, QByteArray bytes) = 0;

    /// The user agent of the site's requests, for a picture whose string names none; nothing leaves the
    /// download its default. Called on the UI thread before a download; it must not throw.
    virtual QCoro::Task<std::optional<QString>> userAgent() { co_return std::nullopt; }
};

}  // namespace qoru
