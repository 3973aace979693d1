#pragma once

#include <QByteArray>
#include <QList>
#include <QVariant>

#include <chrono>
#include <optional>

// How the program enters the companion library. Arguments and replies are buffers in the encoding of
// wire.h, and no exception crosses this line.

namespace qoru::companion {

enum class Function : qint32 {
    convText = 1,
    decodeJmComic = 2,
    decodeMwComic = 3,
    decodeRmComic = 4,
    httpSetConfig = 5,
    httpRequest = 6,
    initApp = 8,
};

/// A reply's first byte. The result follows a success, and a message a failure.
enum class Outcome : quint8 { success = 0, failure = 3 };

/// The arguments of a request's callbacks are
/// - response, at most once: [status, content length, [[name, value], ...], id] as one list;
/// - data, for each chunk of the body: bytes, id;
/// - completion, last and exactly once: id, an error text or an invalid value, the CompanionFailure.
struct CallbackCall {
    qint64 handle = 0;
    qint64 number = 0;
    QVariantList arguments;
};

enum class Stage { connecting, sending, receiving };

struct Activity {
    Stage stage = Stage::connecting;
    std::chrono::milliseconds waited{0};  ///< Since the stage began, or since the last bytes were received.
};

/// The program's side. The library calls it from any thread.
class Host {
public:
    virtual void postReply(qint64 port, QByteArray reply) = 0;

    /// The host runs them in order and answers each with Library::finishCallback.
    virtual void invokeCallbacks(QList<CallbackCall> calls) = 0;

protected:
    ~Host() = default;
};

class Library {
public:
    virtual QByteArray callSync(Function function, const QByteArray& arguments) = 0;

    /// The reply goes to Host::postReply under `port`.
    virtual void callAsync(Function function, const QByteArray& arguments, qint64 port) = 0;

    /// The library stops reading from the network while the host is far behind with these.
    virtual void finishCallback(qint64 number) = 0;

    /// What a request is waiting for; nothing once it has ended.
    virtual std::optional<Activity> activityOf(qint64 requestId) = 0;

    /// Frees a request's connection. Its completion callback still comes.
    virtual void cancelRequest(qint64 requestId) = 0;

    /// Drops all requests without waiting for the network. No callback is invoked afterwards.
    virtual void shutDown() = 0;

protected:
    ~Library() = default;
};

/// The one exported function. Host and library live for the rest of the process.
using EntryPoint = Library* (*)(Host* host);
inline constexpr char kEntryPointName[] = "qoruCompanionOpen";

}  // namespace qoru::companion
