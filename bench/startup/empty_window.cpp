// What the start is measured against: an empty Material window that links nothing of ours.

#include <QGuiApplication>
#include <QQmlApplicationEngine>

#include "first_frame.h"

int main(int argc, char** argv) {
    const QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick.Controls.Material\nApplicationWindow { width: 1000; height: 760; visible: true }");
    qoru::bench::announceFirstFrame(*qobject_cast<QQuickWindow*>(engine.rootObjects().first()), [] { return true; });
    return QCoreApplication::exec();
}
