/*
 * Measures time, memory and stalls of the comic reader over a chapter of 300 pictures. The site
 * serves the same JPEG under 300 URLs. The window is first drawn with only a stub page to give the
 * base for memory; then the reader opens above it and jumps down by one window height at a time,
 * with a wait for the pictures and a frame after each jump.
 */
#include <QQuickWindow>

#include <algorithm>

#include "database/data_base_utils.h"
#include "page/manga/manga_controller.h"
#include "support/bench.h"
#include "support/chapter_site.h"
#include "support/network.h"
#include "support/picture_bench.h"
#include "support/stub_routes.h"
#include "widget/app_window.h"

namespace qoru {
namespace {

constexpr int kPictureCount = 300;
constexpr QSize kWindowSize(1200, 900);

/// Scrolls the reader through a chapter by screenfuls, at the pictures' full size, and waits for each.
QORU_BENCH(scrolling) {
    startNetwork();
    await(DataBaseUtils::init());
    ChapterSite site(SiteType::manga);
    site.route(u"/pictures/*"_s, SiteReply::bytes(bench::comicPage(), "image/jpeg"));
    QStringList pictures;
    for (int number = 0; number < kPictureCount; ++number) pictures.append(site.url(u"/pictures/%1"_s.arg(number)));
    site.serve(0, pictures);

    Navigator navigator({route<MangaController>(u"/manga"_s)});
    const AppWindow appWindow(navigator);
    QQuickWindow& window = appWindow.window();
    window.resize(kWindowSize);
    window.show();
    navigator.push(stubPage(navigator));
    // Needs both a frame swapped since this call and a true answer from `ready`. The counter
    // starts at zero each time, so a frame drawn for the step before cannot satisfy it, and the
    // local watcher ends the connection on return.
    const auto drawn = [&](const std::function<bool()>& ready) {
        int frames = 0;
        const QObject watcher;
        QObject::connect(&window, &QQuickWindow::frameSwapped, &watcher, [&] { ++frames; });
        window.update();
        if (!waitUntil([&] { return frames > 0 && ready(); })) qFatal("the window never showed it");
    };
    drawn([] { return true; });
    const double idle = bench::residentMegabytes();

    navigator.open(u"/manga"_s, site.readerArguments());
    MangaController& reader = *navigator.top<MangaController>();
    reader.setLandscape(true);
    // The count is asked first, so that a chapter whose pictures are not listed yet does not pass
    // as loaded.
    const auto loaded = [&] { return reader.count() > 0 && bench::allPicturesReady(window.contentItem()); };
    drawn(loaded);

    double peak = idle;
    const bench::StallMeter stalls;
    const double elapsed = bench::milliseconds([&] {
        // The reader's own position ends the loop, at index 299, so the total height need not be
        // known. The offsets run 0, 900, 1,800 and so on.
        for (qreal y = 0; reader.current() < kPictureCount - 1; y += kWindowSize.height()) {
            emit reader.strip()->jumpRequested(y);
            drawn(loaded);
            peak = std::max(peak, bench::residentMegabytes());
        }
    });
    const QString what = u"Comic: 300 pictures of 1200 x 1800: "_s;
    bench::note(what + u"time for each"_s, elapsed / kPictureCount, u"ms"_s);
    bench::report(what + u"memory over the idle window"_s, peak - idle, 300, u"MB"_s);
    bench::report(what + u"longest stall"_s, stalls.longestMilliseconds(), 50, u"ms"_s);
    bench::note(what + u"longest work of the UI thread"_s, stalls.longestWorkMilliseconds(), u"ms"_s);
    // The pages close before the database does, as in a normal exit.
    await(navigator.closeAll());
    DataBaseUtils::close();
}

}  // namespace
}  // namespace qoru
