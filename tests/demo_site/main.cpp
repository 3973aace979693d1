// Serves the demo sites on loopback until it is stopped, and prints the address of their rule file.

#include <QGuiApplication>

#include <iostream>

#include "support/demo_sites.h"

namespace {

/// Fixed, so that rules imported once still work the next time.
constexpr quint16 kDefaultPort = 8642;

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    bool isPort = argc <= 2;
    const quint16 port = argc == 2 ? QByteArray(argv[1]).toUShort(&isPort) : kDefaultPort;
    if (!isPort) {
        std::cerr << "usage: demo-site [port]\n";
        return 2;
    }
    try {
        qoru::TestSite site(port);
        qoru::sample::addDemoSites(site);
        std::cout << site.url(qoru::sample::kRuleFilePath).toStdString() << '\n' << std::flush;
        return QGuiApplication::exec();
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
