#pragma once

#include <QObject>

#include <functional>
#include <unordered_map>

#include "companion/protocol.h"
#include "companion/wire.h"
#include "companion_bridge/http_callbacks.h"
#include "utils/async.h"
#include "utils/call_queue.h"

namespace qoru {

/// The call layer: it encodes a call, enters the library and decodes the reply. What the library sends
/// from its threads is handled on the thread that made this object, in the order it was sent.
class CompanionLibApiImpl final : private companion::Host {
public:
    explicit CompanionLibApiImpl(companion::EntryPoint open) : library_(*open(this)) {}

    QCoro::Task<> initApp();
    QString convText(const QString& text, ConvType type);
    void httpSetConfig(const std::optional<QString>& proxy, quint64 connectTimeout, quint64 timeout);
    QCoro::Task<> httpRequest(const CompanionRequest& request, const HttpCallbacks& callbacks);
    QCoro::Task<QByteArray> decodeJmComic(const QString& album, const QString& picture, const QByteArray& bytes);
    QCoro::Task<QByteArray> decodeMwComic(const QByteArray& bytes);
    QCoro::Task<QByteArray> decodeRmComic(const QString& url, const QByteArray& bytes);

    std::optional<companion::Activity> activityOf(qint64 requestId) { return library_.activityOf(requestId); }
    void cancelRequest(qint64 requestId) { library_.cancelRequest(requestId); }
    void shutDown() { library_.shutDown(); }

private:
    using Handler = std::function<void(const QVariantList&)>;

    companion::WireReader callSync(companion::Function function, const companion::WireWriter& arguments);

    /// `Result` is void or QByteArray.
    template <typename Result>
    QCoro::Task<Result> callAsync(companion::Function function, const companion::WireWriter& arguments);

    /// A function has one handle, however many requests name it.
    template <typename Callback, typename Adapter>
    qint64 handleOf(Callback* callback, Adapter adapter);

    void postReply(qint64 port, QByteArray reply) override;
    void invokeCallbacks(QList<companion::CallbackCall> calls) override;
    void run(const companion::CallbackCall& call);

    CallQueue receiver_;
    std::mutex portsMutex_;
    std::unordered_map<qint64, std::function<void(const QByteArray&)>> ports_;
    qint64 lastPort_ = 0;
    std::unordered_map<qint64, Handler> handlers_;
    companion::Library& library_;
};

}  // namespace qoru
