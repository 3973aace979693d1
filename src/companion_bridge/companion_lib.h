#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include "companion/records.h"

// The companion library as the program calls it, from the UI thread. Every function throws StateError
// before CompanionLib::init, and Error with the library's message for a failure inside it.

namespace qoru {

class CompanionLibApiImpl;
struct HttpCallbacks;

class CompanionLib {
public:
    CompanionLib() = delete;

    /// Loads the library for the rest of the process. Fails when its file is missing or unfit, and with
    /// StateError when it is called a second time.
    static QCoro::Task<> init();

    static bool initialized();

    /// The call layer of the loaded library.
    static CompanionLibApiImpl& instance();
};

/// Between simplified and traditional characters. Unlike the rest, any thread may call it.
QString convText(const QString& text, ConvType type);

/// Holds for the requests that start from now on. An empty proxy means none; the time-outs are in
/// seconds, and one of 0 or less sets no limit.
void httpSetConfig(qint64 connectTimeout, const QString& proxy, qint64 timeout);

/// Ends when the library has taken the request; all else arrives through the callbacks.
QCoro::Task<> httpRequest(const CompanionRequest& request, const HttpCallbacks& callbacks);

/// The pictures of three comic sites. Their scrambling is not undone: a valid picture comes back
/// unchanged, and anything else fails.
QCoro::Task<QByteArray> decodeMwComic(const QByteArray& bytes);
QCoro::Task<QByteArray> decodeRmComic(const QString& url, const QByteArray& bytes);
QCoro::Task<QByteArray> decodeJmComic(const QString& album, const QString& picture, const QByteArray& bytes);

}  // namespace qoru
