/*
 * Measures time and memory while a QML view scrolls through pictures from a test site.
 * scrollThrough puts the QML text it is given into a window, finds the view in it and moves it by
 * its own height until the content ends, waiting at each stop. The view must have the object name
 * "list", and it builds its picture URLs from the window's `site` property.
 */
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include <algorithm>

#include "net_image/picture_item.h"
#include "support/bench.h"
#include "support/network.h"
#include "support/picture_bench.h"
#include "support/test_site.h"

namespace qoru {
namespace {

/// Scrolls the view, whose pictures come from `site`, to its end, and waits for each screenful.
void scrollThrough(const QString& what, const QByteArray& view) {
    startNetwork();
    TestSite site;
    site.route(u"/*"_s, SiteReply::bytes(bench::comicPage(), "image/jpeg"));

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(
        "import QtQuick; import Qoru.NetImage; import Qoru.Widget\n"
        "Window { required property string site; width: 1200; height: 900; visible: true\n" +
            view + "}",
        {});
    // A required property has to be given at creation, or creation fails. The window is declared
    // after the engine and is therefore destroyed before it.
    const std::unique_ptr<QObject> window(component.createWithInitialProperties({{u"site"_s, site.url(u"/"_s)}}));
    if (!window) qFatal("%s", qPrintable(component.errorString()));
    auto* const list = window->findChild<QQuickItem*>(u"list"_s);
    const auto settle = [&] {
        // Makes the view create its delegates for the new position at once. Otherwise the check
        // could see only the pictures of the last stop, which are ready already.
        QMetaObject::invokeMethod(list, "forceLayout");
        if (!waitUntil([&] { return bench::allPicturesReady(list); })) qFatal("the pictures never came");
    };

    settle();
    // Taken after the first screenful, so the growth leaves out what the window and its first
    // pictures need.
    const double before = bench::residentMegabytes();
    double peak = before;
    const double elapsed = bench::milliseconds([&] {
        // For 600 covers, eight to a row 1,200 wide, there are 75 rows of 210, or 15,750 in
        // height: 18 stops of 900.
        for (double y = 0; y < list->property("contentHeight").toDouble(); y += list->height()) {
            list->setProperty("contentY", y);
            settle();
            peak = std::max(peak, bench::residentMegabytes());
        }
    });
    bench::note(what + u": time for each picture"_s, elapsed / list->property("count").toInt(), u"ms"_s);
    bench::report(what + u": growth of memory"_s, peak - before, 250, u"MB"_s);
    await(clearPictureCaches());
}

QORU_BENCH(coverGrid) {
    // The index makes each cover's URL different, so 600 covers are 600 pictures to fetch,
    // although the files are equal.
    scrollThrough(u"Pictures: 600 covers from files of 1200 x 1800"_s, R"(GridView {
        objectName: "list"; anchors.fill: parent; model: 600; cellWidth: 150; cellHeight: 210
        delegate: UIImageItem { width: 140; height: 200; radius: 3; cover: site + index }
    })");
}

}  // namespace
}  // namespace qoru
