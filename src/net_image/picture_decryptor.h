#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace qoru {

/// The decryption hook: a controller hands one to its picture views, as their `decrypt`, for sites that
/// serve pictures scrambled. The cache keeps what was downloaded, so it runs on every load of the file.
class PictureDecryptor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A controller provides it")

public:
    using QObject::QObject;

    /// The bytes to decode in place of the file's. Called on the UI thread; when it throws, the view
    /// shows its error view.
    virtual QCoro::Task<QByteArray> decrypt(QString url, QByteArray bytes) = 0;
};

}  // namespace qoru
