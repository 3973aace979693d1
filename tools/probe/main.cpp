// Drives the program's own code without a window: one JSON request a line in, one JSON answer a line out.

#include <QElapsedTimer>
#include <QGuiApplication>

#include <iostream>

#include "api/http/cache_store.h"
#include "companion_bridge/companion_lib.h"
#include "database/data_base_utils.h"
#include "operations.h"
#include "utils/async.h"

namespace qoru::probe {
namespace {

std::optional<std::string> readLine() {
    std::string line;
    return std::getline(std::cin, line) ? std::optional(line) : std::nullopt;
}

QCoro::Task<Json> answer(const Operations& operations, std::string line) {
    QElapsedTimer timer;
    timer.start();
    Json reply = Json::object();
    try {
        Json request = jsonDecodeUtf8(line);
        const QString name = textArgument(request, "op");
        const auto operation = operations.find(name);
        if (operation == operations.end()) throw Error(u"unknown op: "_s + name);
        timer.start();
        Json value = co_await operation->second(std::move(request));
        jsonAppendMember(reply, "ok", std::move(value));
    } catch (const std::exception& error) {
        jsonAppendMember(reply, "error", errorText(error));
    }
    jsonAppendMember(reply, "ms", double(timer.nsecsElapsed()) / 1e6);
    co_return reply;
}

QCoro::Task<> serve() {
    try {
        co_await CompanionLib::init();
        co_await DataBaseUtils::init();
        co_await initcacheStore();
    } catch (const std::exception& error) {
        std::cerr << error.what() << std::endl;
        QCoreApplication::exit(1);
        co_return;
    }

    Operations operations;
    addAnalyzerOperations(operations);
    addBackupOperations(operations);
    addDataOperations(operations);
    addNetworkOperations(operations);
    addReaderOperations(operations);
    addRuleOperations(operations);
    addShelfOperations(operations);

    // Input is read off the main thread, so that work in the background goes on between requests.
    while (true) {
        const auto line = co_await runInPool(readLine);
        if (!line) break;
        if (QByteArrayView(*line).trimmed().isEmpty()) continue;
        const Json reply = co_await answer(operations, *line);
        std::cout << jsonEncodeUtf8(reply).toStdString() << std::endl;
    }
    QCoreApplication::quit();
}

}  // namespace
}  // namespace qoru::probe

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // A hidden web view needs a GUI application, but no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // The thread that waits for input must not take a place that work needs.
    QThreadPool::globalInstance()->setMaxThreadCount(QThread::idealThreadCount() + 1);
    QMetaObject::invokeMethod(
        &application, [] { qoru::detach(qoru::probe::serve()); }, Qt::QueuedConnection);
    return QCoreApplication::exec();
}
