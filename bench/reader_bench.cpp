/*
 * Measures the novel reader inside the whole program: opening it, turning pages in five modes,
 * changing the type size, and memory over many chapters. Reading starts the program, stores a
 * favorite with its first chapters cached, and opens and closes the reader; its drawFrame
 * separates one step from the next. FrameMeter works out what a frame costs the UI thread. The
 * page mode is set in the profile before the reader opens.
 */
#include <QQuickWindow>

#include <atomic>

#include "database/cache_data_item_manage.h"
#include "database/data_base_utils.h"
#include "database/favorite_manage.h"
#include "database/profile.h"
#include "database/site_rule_manage.h"
#include "my_app.h"
#include "page/loading/app_loading_controller.h"
#include "page/novel/novel_page_provider.h"
#include "support/bench.h"
#include "support/books.h"
#include "support/prose.h"
#include "support/waiting.h"
#include "utils/json.h"

namespace qoru {
namespace {

constexpr int kChapterCount = 5000;
// The memory benchmark reads up to chapter index 550, so these keep it within the cache with a few
// to spare.
constexpr int kCachedChapters = 560;
constexpr int kChapterLength = 4000;

void require(bool condition) {
    if (!condition) qFatal("the reader never got there");
}

/// The program on its home page, with a favorite whose first chapters are cached.
class Reading {
public:
    explicit Reading(int chapterLength = kChapterLength) {
        // The window must be exposed as well, since one that is not exposed draws no frames and
        // drawFrame would wait in vain.
        require(waitUntil([this] { return navigator_.top<AppLoadingController>()->home() && window().isExposed(); }));
        SearchItem item = book(1, kChapterCount);
        item.updateTime = nowMilliseconds();
        await(SiteRuleManage::update({.siteId = *item.siteId}));
        await(FavoriteManage::update(item));
        for (int i = 0; i < kCachedChapters; ++i) {
            CacheDataItem entry{.siteId = *item.siteId, .searchUrl = *item.url, .chapterIndex = i};
            entry.time = nowMilliseconds();
            entry.content = jsonEncode(prose(chapterLength, 100, i));
            await(CacheDataItemManage::update(entry));
        }
        drawFrame();
    }

    ~Reading() {
        await(navigator_.closeAll());
        DataBaseUtils::close();
    }

    QQuickWindow& window() { return app_.window(); }

    /// Returns when the first page has been drawn.
    NovelPageProvider& open() {
        // The stored favorite is looked up and copied, so the reader gets an item of its own.
        const auto item = std::make_shared<SearchItem>(*FavoriteManage::isFavorite(book(1))->searchItem);
        navigator_.open(u"/novel"_s, RouteArguments("searchItem", item));
        auto& reader = *navigator_.top<NovelPageProvider>();
        // There are no spans until the chapter has been laid out.
        require(waitUntil([&] { return reader.spans() != nullptr; }));
        drawFrame();
        return reader;
    }

    void close() {
        // Becomes null when the page is destroyed, so the wait below lasts until it is really gone
        // and not merely closing.
        const QPointer reader(navigator_.top());
        reader->close();
        require(waitUntil([&] { return !reader; }));
    }

    /// One that takes the scene after this call. A frame that began before may still be drawn after it: the
    /// render thread synchronises the next only when it is done with the last.
    void drawFrame() {
        // Atomic, as it is set and read in the render thread where there is one. `drawn` is
        // touched only in the UI thread. The swap of a frame already under way finds this false
        // and is ignored; the next synchronising sets it, and the swap after that counts.
        std::atomic_bool synchronised = false;
        bool drawn = false;
        QObject context;
        const auto took = [&] { synchronised = true; };
        // A direct connection runs at the moment of the signal. A queued one would arrive later
        // and lose the order of synchronising and swapping.
        QObject::connect(&window(), &QQuickWindow::afterSynchronizing, &context, took, Qt::DirectConnection);
        const auto swapped = [&] {
            // Hands the result to the thread of the context, where waitUntil looks at it.
            if (synchronised) QMetaObject::invokeMethod(&context, [&] { drawn = true; });
        };
        QObject::connect(&window(), &QQuickWindow::frameSwapped, &context, swapped, Qt::DirectConnection);
        window().update();
        require(waitUntil([&] { return drawn; }));
    }

private:
    MyApp app_;
    Navigator& navigator_ = app_.navigator();
};

/// What each frame takes of the UI thread: its own work, and the scene graph's synchronising, for which it
/// waits. Drawing is left out, also where the scene graph has no thread of its own.
class FrameMeter : public QObject {
public:
    explicit FrameMeter(QQuickWindow& window) {
        connect(&window, &QQuickWindow::afterAnimating, this, [this] {
            // The signal comes in the UI thread once a frame, so the difference to the last one is
            // the time this thread used in between. The correction gathered meanwhile is added and
            // set back to zero in one step.
            const double now = bench::threadMilliseconds();
            frames_.push_back(now - std::exchange(frameStart_, now) + correction_.exchange(0));
        });
        // Adds the current thread's clock with a sign, so that a minus at the start of a span and
        // a plus at its end add its length. Which signs apply depends on the thread that the
        // signal comes in.
        const auto mark = [&, this](auto signal, double onUiThread, double onRenderThread) {
            const auto add = [=, this] {
                correction_ +=
                    bench::threadMilliseconds() * (QThread::currentThread() == thread() ? onUiThread : onRenderThread);
            };
            connect(&window, signal, this, add, Qt::DirectConnection);
        };
        // With a render thread, synchronising from 10 to 12 on its clock adds -10 + 12 = 2 ms, the
        // time for which the UI thread is held up.
        mark(&QQuickWindow::beforeSynchronizing, 0, -1);
        mark(&QQuickWindow::afterSynchronizing, +1, +1);
        // Without a render thread, drawing from 12 to 20 adds 12 - 20 = -8 ms, which takes it out
        // of the UI thread's own time.
        mark(&QQuickWindow::afterFrameEnd, -1, 0);
    }

    // Needs at least one frame: the maximum of an empty range is undefined.
    double slowest() const { return std::ranges::max(frames_); }

private:
    std::vector<double> frames_;
    double frameStart_ = bench::threadMilliseconds();
    // The render thread adds to it while the UI thread reads and clears it.
    std::atomic<double> correction_ = 0;
};

QORU_BENCH(readerOpening) {
    Reading reading;
    Profile::instance().setNovelPageSwitch(qint64(PageSwitch::slide));
    for (const QString& time : {u"the first time"_s, u"again"_s}) {
        bench::report(u"Reader: first page of a cached chapter of 5,000, "_s + time,
                      bench::milliseconds([&] { reading.open(); }), 100, u"ms"_s);
        reading.close();
    }
}

QORU_BENCH(readerTurning) {
    Reading reading;
    const std::pair<PageSwitch, QString> modes[] = {
        {PageSwitch::slide, u"slide"_s}, {PageSwitch::cover, u"cover"_s},   {PageSwitch::curl, u"curl"_s},
        {PageSwitch::fade, u"fade"_s},   {PageSwitch::scroll, u"scroll"_s},
    };
    for (const auto& [mode, name] : modes) {
        Profile::instance().setNovelPageSwitch(qint64(mode));
        NovelPageProvider& reader = reading.open();
        const auto turn = [&] {
            reader.turnPage(true);
            reading.drawFrame();
            // Waits for both, as some modes move the page turner and one scrolls. The frames of
            // the whole animation thus fall within the turn.
            require(waitUntil([&] { return reader.pageTurner()->isAtRest() && !reader.scrollFlow()->isScrolling(); }));
        };
        // One turn before the meter exists, so that what a mode sets up on first use is not
        // counted.
        turn();
        {
            // The inner block ends the meter, and with it its connections, before the reader
            // closes.
            const FrameMeter meter(reading.window());
            for (int i = 0; i < 8; ++i) turn();
            bench::report(u"Reader: the UI thread's slowest frame in 8 turns, "_s + name, meter.slowest(), 4, u"ms"_s);
        }
        reading.close();
    }
}

QORU_BENCH(readerTypeSize) {
    Reading reading(10'000);
    Profile& profile = Profile::instance();
    profile.setNovelPageSwitch(qint64(PageSwitch::slide));
    NovelPageProvider& reader = reading.open();
    reader.showSetting();
    reading.drawFrame();
    // Each size is one that the reader has not had yet.
    const auto enlarge = [&] {
        profile.setNovelFontSize(profile.novelFontSize() + 1);
        // The spans carry the setting they were laid out with, so this waits for the new layout
        // and not just for the changed profile.
        require(waitUntil([&] { return reader.spans()->setting.fontSize == profile.novelFontSize(); }));
        reading.drawFrame();
    };
    bench::report(u"Reader: a new type size drawn, in a chapter of 10,000 characters"_s,
                  bench::medianMilliseconds(11, enlarge), 50, u"ms"_s);
    bench::note(u"Reader: of that, a frame in which nothing changes"_s,
                bench::medianMilliseconds(11, [&] { reading.drawFrame(); }), u"ms"_s);
}

QORU_BENCH(readerMemory) {
    Reading reading;
    Profile::instance().setNovelPageSwitch(qint64(PageSwitch::none));
    NovelPageProvider& reader = reading.open();
    const auto readUpTo = [&](int chapter) {
        while (reader.durChapterIndex() < chapter) {
            // From the last page a single turn leads into the next chapter, so each round reads
            // one chapter.
            reader.pageFlow()->setCurrentPage(reader.pageFlow()->pageCount());
            reader.turnPage(true);
            require(waitUntil([&] { return !reader.isLoading(); }));
            reading.drawFrame();
        }
        return bench::residentMegabytes();
    };
    // The first 50 chapters fill what the reader keeps anyway. If memory stands at 200 MB then and
    // at 212 MB after chapter 550, the gain is 12 MB.
    const double warm = readUpTo(50);
    bench::report(u"Reader: memory gained over 500 chapters"_s, readUpTo(550) - warm, 20, u"MB"_s);
}

QORU_BENCH(readerScrollingMemory) {
    Reading reading;
    Profile::instance().setNovelPageSwitch(qint64(PageSwitch::scroll));
    NovelPageProvider& reader = reading.open();
    ScrollFlow& flow = *reader.scrollFlow();
    int mostPages = 0;
    const auto scrollUpTo = [&](int chapter) {
        while (reader.durChapterIndex() < chapter) {
            // Asks for more text while 3,000 units are still ahead: at offset 9,500 in a column of
            // 12,000 it loads, as 12,500 is beyond the end. The steps of 600 below thus do not run
            // out of text.
            if (flow.offset() + 3000 > flow.columnHeight()) flow.refresher()->load();
            require(waitUntil([&] { return !flow.refresher()->isBusy(); }));
            emit flow.offsetWanted(flow.offset() + 600);
            reading.drawFrame();
            // Looked at after each frame, so the report gives the highest count over the whole
            // way, including the first ten chapters.
            mostPages = std::max(mostPages, flow.nearPages()->rowCount());
        }
        return bench::residentMegabytes();
    };
    const double warm = scrollUpTo(10);
    bench::note(u"Reader: memory gained by scrolling through 50 chapters"_s, scrollUpTo(60) - warm, u"MB"_s);
    bench::report(u"Reader: pages that hold a texture meanwhile"_s, mostPages, 5, u"pages"_s);
}

}  // namespace
}  // namespace qoru
