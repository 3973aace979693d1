/*
 * Loads the companion library once and forwards the program's free functions to its call layer.
 * init() creates the single object behind `api`; the other functions reach it through instance(),
 * which throws while there is none. At the end of the application the library is shut down, but
 * the object stays.
 */
#include "companion_bridge/companion_lib.h"

#include <QCoreApplication>
#include <QLibrary>

#include "companion_bridge/companion_api.h"
#include "platform/plugin_path.h"
#include "utils/error.h"
#include "utils/text.h"

namespace qoru {
namespace {

/// Never freed: the library's threads may use it until the process ends.
CompanionLibApiImpl* api = nullptr;

}  // namespace

QCoro::Task<> CompanionLib::init() {
    if (api) throw StateError(u"the companion library is initialised already"_s);
    // Destroying a QLibrary does not unload the file, so a local object is enough.
    QLibrary library(pluginPath(u"qoru_companion"_s));
    const auto open = reinterpret_cast<companion::EntryPoint>(library.resolve(companion::kEntryPointName));
    if (!open) throw FileError(library.errorString());
    // Set before initApp() is awaited: a second init() in the meantime is refused, and
    // initialized() is already true.
    api = new CompanionLibApiImpl(open);
    qAddPostRoutine([] { api->shutDown(); });
    co_await api->initApp();
}

bool CompanionLib::initialized() {
    return api != nullptr;
}

CompanionLibApiImpl& CompanionLib::instance() {
    if (!api) throw StateError(u"the companion bridge is not initialised"_s);
    return *api;
}

QString convText(const QString& text, ConvType type) {
    return CompanionLib::instance().convText(text, type);
}

void httpSetConfig(qint64 connectTimeout, const QString& proxy, qint64 timeout) {
    // The order of the arguments changes here. An empty proxy is passed as a present but empty
    // text, not as nullopt.
    CompanionLib::instance().httpSetConfig(proxy, quint64(connectTimeout), quint64(timeout));
}

QCoro::Task<> httpRequest(const CompanionRequest& request, const HttpCallbacks& callbacks) {
    // Not a coroutine: the StateError of instance() is thrown by the call itself, before there is
    // a task to await.
    return CompanionLib::instance().httpRequest(request, callbacks);
}

QCoro::Task<QByteArray> decodeMwComic(const QByteArray& bytes) {
    return CompanionLib::instance().decodeMwComic(bytes);
}

QCoro::Task<QByteArray> decodeRmComic(const QString& url, const QByteArray& bytes) {
    return CompanionLib::instance().decodeRmComic(url, bytes);
}

QCoro::Task<QByteArray> decodeJmComic(const QString& album, const QString& picture, const QByteArray& bytes) {
    return CompanionLib::instance().decodeJmComic(album, picture, bytes);
}

}  // namespace qoru
