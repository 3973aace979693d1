/*
 * Runs the whole program in its window to measure a shelf of 1,000 books and the import of a large
 * text file. Program starts the app, finds the shelf's view and controller in the item tree, and
 * closes the app again when it goes out of scope. The shelf scenario first measures starts with an
 * empty shelf, then stores the books and measures again, so its order cannot change. The import
 * scenario writes a GBK file, opens it in the import page and samples memory while the event loop
 * turns.
 */
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>

#include "database/favorite_manage.h"
#include "database/reading_progress.h"
#include "my_app.h"
#include "page/favorite/favorite_controller.h"
#include "page/local_improt/local_improt_controller.h"
#include "platform/freed_memory.h"
#include "support/bench.h"
#include "support/books.h"
#include "support/prose.h"
#include "utils/charset.h"

namespace qoru {
namespace {

void require(bool condition) {
    if (!condition) qFatal("the scenario did not run as planned");
}

/// Without what earlier work has freed.
double settledMegabytes() {
    releaseFreedMemory();
    return bench::residentMegabytes();
}

/// The program, from when the first frame of its shelf has been drawn.
class Program {
public:
    // Ready means that the view exists, its items are loaded, and a frame has been drawn after
    // that. The controller is reached through the view, so findView() has to stand first in the
    // condition.
    Program() {
        require(waitUntil([this] { return findView() && shelf().favoriteItems()->isLoaded(); }));
        drawFrame();
    }

    // Waits for the app to finish while its members are still whole. A following Program thus
    // starts only after this one has shut down.
    ~Program() {
        bool finished = false;
        QObject::connect(&app_, &MyApp::finished, [&] { finished = true; });
        app_.window().close();
        require(waitUntil([&] { return finished; }));
    }

    Navigator& navigator() { return app_.navigator(); }
    // Valid only once findView() has succeeded, which the constructor ensures.
    FavoriteController& shelf() { return *page_->property("controller").value<FavoriteController*>(); }
    QObject& list() { return *page_->findChild<QObject*>(u"favorites"_s)->property("list").value<QObject*>(); }

    void drawFrame() {
        const QObject context;
        bool drawn = false;
        QObject::connect(&app_.window(), &QQuickWindow::frameSwapped, &context, [&] { drawn = true; });
        app_.window().update();
        require(waitUntil([&] { return drawn; }));
    }

private:
    // Walks the item tree breadth first until an item's "controller" is a FavoriteController. It
    // is polled while the window is still loading, so a miss is normal; once found, the item is
    // kept and later calls skip the walk.
    bool findView() {
        for (QList<QQuickItem*> items{app_.window().contentItem()}; !page_ && !items.isEmpty();) {
            QQuickItem* const item = items.takeFirst();
            if (item->property("controller").value<FavoriteController*>()) page_ = item;
            items += item->childItems();
        }
        return page_;
    }

    MyApp app_;
    QQuickItem* page_ = nullptr;
};

struct Start {
    double milliseconds;
    double megabytes;

    // Compares the time first and the memory only on a tie. Sorting therefore orders the starts by
    // time.
    auto operator<=>(const Start&) const = default;  // NOLINT(modernize-use-nullptr)
};

// Returns the start with the middle time, along with the memory of that same run, which need not
// be the middle memory.
Start medianStart() {
    std::vector<Start> starts;
    for (int run = 0; run < 5; ++run) {
        // The optional lets the program be built inside the timed block and yet live on until its
        // memory is read. It is destroyed at the end of the round, outside the timing.
        std::optional<Program> program;
        const double milliseconds = bench::milliseconds([&] { program.emplace(); });
        starts.push_back({milliseconds, settledMegabytes()});
    }
    std::ranges::sort(starts);
    return starts[starts.size() / 2];
}

void fillShelf() {
    const Program program;
    for (int number = 0; number < 1'000; ++number) {
        SearchItem item = book(number, 2'000);
        item.description = u"少年离开小镇，一路向北。"_s.repeated(15);
        // Gives book 0 the oldest reading time and book 999 the newest. All of them lie far before
        // the present, so a save with the current time moves a book ahead of them.
        item.durChapterIndex = item.lastReadTime = number;
        await(FavoriteManage::update(item));
    }
}

QORU_BENCH(largeShelfInTheWindow) {
    // Has to come before the shelf is filled, as later starts in this scenario find the stored
    // books.
    const Start empty = medianStart();
    fillShelf();
    const Start full = medianStart();
    bench::report(u"Shelf of 1,000 x 2,000 chapters: added to start-up"_s, full.milliseconds - empty.milliseconds, 300,
                  u"ms"_s);

    Program program;
    constexpr double kRowHeight = 122;
    // Moves five rows at a time and draws each stop, so that rows are really created along the
    // way. The last stop is row 985, at 985 * 122 = 120,170 px.
    for (int row = 0; row < 990; row += 5) {
        program.list().setProperty("contentY", row * kRowHeight);
        program.drawFrame();
    }
    bench::report(u"Shelf: memory added, after scrolling to the end"_s, settledMegabytes() - empty.megabytes, 150,
                  u"MB"_s);

    // The favorite read least recently goes to the top, so every row changes.
    const QVariant scrolled = program.list().property("contentY");
    std::vector<double> costs;
    for (int number = 0; number < 21; ++number) {
        // Books 0 to 20 are taken in turn. Once book 0 has moved to the top, book 1 is the one
        // read least recently, and so on.
        SearchItem item = *FavoriteManage::isFavorite(book(number, 0)).value().searchItem;
        item.lastReadTime = nowMilliseconds();
        const QObject context;
        // Processor time of this thread, so waiting for work done on other threads does not count.
        const double start = bench::threadMilliseconds();
        QObject::connect(program.shelf().favoriteItems(), &StoredItems::changed, &context,
                         [&] { costs.push_back(bench::threadMilliseconds() - start); });
        await(saveReadingProgress(item));
        // Round 0 needs one entry in costs, round 1 two, and so on. The context ends the
        // connection after each round, so an old slot cannot measure with a start time that is
        // gone.
        require(waitUntil([&] { return std::ssize(costs) > number; }));
        // Draws the changed rows now, which keeps that work out of the next round's cost.
        program.drawFrame();
    }
    bench::report(u"Shelf: UI thread's CPU time from a progress save to the changed rows, worst of 21"_s,
                  std::ranges::max(costs), 16, u"ms"_s);
    bench::report(u"Shelf: scrolled by those saves"_s,
                  std::abs(program.list().property("contentY").toDouble() - scrolled.toDouble()), 0, u"px"_s);
}

QORU_BENCH(importingALargeBook) {
    constexpr int kChapters = 5'000;
    QFile file(QDir::home().filePath(u"book.txt"_s));
    require(file.open(QIODevice::WriteOnly));
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        const QString text =
            u"第%1章 山雨欲来\r\n　　"_s.arg(chapter) + prose(2'030, 100, chapter).join(u"\r\n　　") + u"\r\n"_s;
        file.write(encodeText(text, Charset::gbk));
    }
    // Closing flushes what is still buffered, so the import finds the whole file.
    file.close();

    Program program;
    const double before = settledMegabytes();
    // The peak begins at the baseline, so the memory added cannot come out negative. The timer
    // raises it whenever the event loop comes round, which the waits below allow.
    double most = before;
    QTimer sampler;
    sampler.callOnTimeout([&] { most = std::max(most, bench::residentMegabytes()); });
    sampler.start(1);

    QElapsedTimer clock;
    clock.start();
    program.navigator().open(u"/localImprotPage"_s,
                             RouteArguments("filePath", file.fileName()).with("extensionName", u"txt"_s));
    auto* const page = program.navigator().top<LocalImprotController>();
    const auto isReady = [&] { return page->state() == LocalImprotController::Ready; };
    // Begins once open() has returned, while the clock above counts open() too.
    const bench::StallMeter stalls;
    require(waitUntil(isReady) && page->chapterCount() == kChapters);
    bench::note(u"Import: opening the page and parsing"_s, double(clock.elapsed()), u"ms"_s);
    page->add();
    require(waitUntil(isReady) && FavoriteManage::collection().ids().size() == 1);

    // The clock was not restarted after parsing, so this is the total from opening the page to the
    // stored book. The shift turns bytes into whole megabytes: 20,971,520 >> 20 is 20.
    bench::report(u"Import of %1 MB of GBK in 5,000 chapters: parsed and stored"_s.arg(file.size() >> 20),
                  double(clock.elapsed()), 1'000, u"ms"_s);
    bench::report(u"Import: longest stall of the UI thread"_s, stalls.longestMilliseconds(), 50, u"ms"_s);
    bench::report(u"Import: most memory added"_s, most - before, 200, u"MB"_s);
}

}  // namespace
}  // namespace qoru
