/*
 * Encodes calls to the companion library and decodes what returns, by three routes. A synchronous
 * reply is decoded on the spot. An asynchronous one is matched by its port number in postReply(),
 * on whichever thread delivers it. Callbacks name a handle, are queued to the thread that made
 * this object and are acknowledged to the library one by one. `portsMutex_` guards `ports_` alone;
 * `handlers_` and `lastPort_` have no lock and belong to that one thread.
 */
#include "companion_bridge/companion_api.h"

#include "utils/error.h"
#include "utils/log.h"
#include "utils/text.h"

namespace qoru {

using companion::Function;
using companion::WireReader;
using companion::WireWriter;

namespace {

/// A reader at the reply's result. Throws what the library reports.
WireReader resultOf(const QByteArray& reply) {
    WireReader reader(reply);
    // The first byte tells how the call went: after success the result follows, after failure a
    // message. Other values end in the general error below.
    const auto outcome = companion::Outcome(reader.byte());
    if (outcome == companion::Outcome::success) return reader;
    throw Error(outcome == companion::Outcome::failure ? reader.text()
                                                       : u"unexpected reply of the companion library"_s);
}

}  // namespace

WireReader CompanionLibApiImpl::callSync(Function function, const WireWriter& arguments) {
    return resultOf(library_.callSync(function, arguments.buffer()));
}

// A plain function that returns a task, not a coroutine: the arguments are passed on before it
// returns, so callers may give a temporary writer.
template <typename Result>
QCoro::Task<Result> CompanionLibApiImpl::callAsync(Function function, const WireWriter& arguments) {
    const Completer<Result> done;
    const qint64 port = ++lastPort_;
    {
        const std::scoped_lock lock(portsMutex_);
        ports_[port] = [done](const QByteArray& reply) {
            done.completeWith([&] {
                // Needed for void results too, because resultOf() is what throws the library's
                // error into the task.
                [[maybe_unused]] WireReader result = resultOf(reply);
                if constexpr (!std::is_void_v<Result>) return result.bytes();
            });
        };
    }
    library_.callAsync(function, arguments.buffer(), port);
    return done.take();
}

template <typename Callback, typename Adapter>
qint64 CompanionLibApiImpl::handleOf(Callback* callback, Adapter adapter) {
    // The function's address serves as its number. Entries are not removed, so a callback that
    // arrives late still finds its handler.
    const auto handle = qint64(reinterpret_cast<quintptr>(callback));
    handlers_.try_emplace(handle, std::bind_front(adapter, callback));
    return handle;
}

QCoro::Task<> CompanionLibApiImpl::initApp() {
    return callAsync<void>(Function::initApp, {});
}

// Uses neither the ports nor the handlers, and so needs none of their protection.
QString CompanionLibApiImpl::convText(const QString& text, ConvType type) {
    return callSync(Function::convText, WireWriter().text(text).int32(qint32(type))).text();
}

void CompanionLibApiImpl::httpSetConfig(const std::optional<QString>& proxy, quint64 connectTimeout, quint64 timeout) {
    callSync(Function::httpSetConfig,
             WireWriter().optionalText(proxy).int64(qint64(connectTimeout)).int64(qint64(timeout)));
}

QCoro::Task<> CompanionLibApiImpl::httpRequest(const CompanionRequest& request, const HttpCallbacks& callbacks) {
    const qint64 data = handleOf(callbacks.data, [](auto callback, const QVariantList& arguments) {
        callback(arguments.value(0).toByteArray(), arguments.value(1).toLongLong());
    });
    const qint64 response = handleOf(callbacks.response, [](auto callback, const QVariantList& arguments) {
        callback(decodeResponse(arguments.value(0)));
    });
    const qint64 complete = handleOf(callbacks.complete, [](auto callback, const QVariantList& arguments) {
        // An invalid variant means that there was no error. value() also gives one when the list
        // is too short, so missing arguments become empty or 0 instead of failing.
        const QVariant error = arguments.value(1);
        const int kind = arguments.value(2).toInt();
        // The number comes from outside and must be checked before it is cast: -1, or one above
        // `socket`, is reported as `other`.
        const bool known = kind >= 0 && kind <= int(CompanionFailure::socket);
        callback(arguments.value(0).toLongLong(), error.isValid() ? std::optional(error.toString()) : std::nullopt,
                 known ? CompanionFailure(kind) : CompanionFailure::other);
    });
    // The three handles are told apart by their position alone, so their order is part of the
    // protocol.
    return callAsync<void>(Function::httpRequest,
                           WireWriter().request(request).int64(data).int64(response).int64(complete));
}

QCoro::Task<QByteArray> CompanionLibApiImpl::decodeJmComic(const QString& album, const QString& picture,
                                                           const QByteArray& bytes) {
    return callAsync<QByteArray>(Function::decodeJmComic, WireWriter().text(album).text(picture).bytes(bytes));
}

QCoro::Task<QByteArray> CompanionLibApiImpl::decodeMwComic(const QByteArray& bytes) {
    return callAsync<QByteArray>(Function::decodeMwComic, WireWriter().bytes(bytes));
}

QCoro::Task<QByteArray> CompanionLibApiImpl::decodeRmComic(const QString& url, const QByteArray& bytes) {
    return callAsync<QByteArray>(Function::decodeRmComic, WireWriter().text(url).bytes(bytes));
}

void CompanionLibApiImpl::postReply(qint64 port, QByteArray reply) {
    std::unique_lock lock(portsMutex_);
    // Taking the entry out makes a port good for one reply; a second one, or one for an unknown
    // port, is ignored.
    const auto entry = ports_.extract(port);
    // Unlocked before the handler runs: if completing the task led to another callAsync(), that
    // would wait for this same mutex.
    lock.unlock();
    if (entry) entry.mapped()(reply);
}

void CompanionLibApiImpl::invokeCallbacks(QList<companion::CallbackCall> calls) {
    // The calls travel as one batch, which keeps them in order.
    receiver_.post([this, calls = std::move(calls)] {
        for (const companion::CallbackCall& call : calls) run(call);
    });
}

void CompanionLibApiImpl::run(const companion::CallbackCall& call) {
    try {
        // An unknown handle makes at() throw, which is logged like an error of the callback
        // itself.
        handlers_.at(call.handle)(call.arguments);
    } catch (const std::exception& error) {
        logLine(u"companion callback failed: "_s + errorText(error));
    }
    // Stands after the catch, so that the library is told about a failed callback as well.
    library_.finishCallback(call.number);
}

}  // namespace qoru
