/*
 * Measures the database with much in it: a shelf of 1,000 favorites with 2,000 chapters each, and
 * a file of 5,000 rules to restore. The shelf is filled, closed and opened again, then read whole,
 * and after that one favorite is stored repeatedly with a full read after each write.
 */
#include "database/data_base_utils.h"
#include "database/favorite_manage.h"
#include "database/site_rule_manage.h"
#include "support/bench.h"
#include "support/books.h"
#include "support/large_rule_file.h"
#include "support/network.h"

namespace qoru {
namespace {

QORU_BENCH(largeShelf) {
    startNetwork();
    await(DataBaseUtils::init());
    for (int i = 0; i < 1'000; ++i) {
        SearchItem item = book(i, 2'000);
        item.author = QStringList{u"佚名"_s};
        item.tags = QStringList{u"仙侠"_s, u"连载"_s};
        item.cover = u"https://site.test/covers/%1.jpg"_s.arg(i);
        item.description = u"少年离开小镇，一路向北。"_s.repeated(15);
        await(FavoriteManage::update(item));
    }
    // Closed here so that the next init, which is the one timed, has the full shelf to open.
    DataBaseUtils::close();
    bench::note(u"Shelf of 1,000 x 2,000 chapters: opening the database"_s,
                bench::milliseconds([] { await(DataBaseUtils::init()); }), u"ms"_s);

    const auto readAll = [] { benchmark::DoNotOptimize(FavoriteManage::collection().all()); };
    bench::note(u"Shelf: reading all for the first time"_s, bench::milliseconds(readAll), u"ms"_s);

    // The item has a list of its own, as after a fetch; waiting for the writer thread is not counted.
    SearchItem item = book(500, 2'000);
    std::vector<double> times;
    for (int chapter = 0; chapter < 21; ++chapter) {
        item.durChapterIndex = chapter;
        // Declared outside the timed lambda so that it outlives it. A QCoro task starts when it is
        // called, so the lambda times only the part that runs before control comes back; the rest
        // is awaited untimed.
        QCoro::Task<qint64> write;
        const double storing = bench::milliseconds([&] { write = FavoriteManage::update(item); });
        await(std::move(write));
        // Read after the write has finished. If storing takes 2 ms and reading 5 ms, the sample is
        // 7 ms.
        times.push_back(storing + bench::milliseconds(readAll));
    }
    std::sort(times.begin(), times.end());
    // Of 21 sorted samples, index 10 is the middle one and the last is the worst.
    bench::note(u"Shelf: storing one favorite and reading all, on the UI thread, median"_s, times[times.size() / 2],
                u"ms"_s);
    bench::report(u"Shelf: the same, worst of 21"_s, times.back(), 16, u"ms"_s);
    bench::report(u"Shelf: isFavorite"_s,
                  bench::medianMilliseconds(101, [&] { benchmark::DoNotOptimize(FavoriteManage::isFavorite(item)); }),
                  1, u"ms"_s);
    DataBaseUtils::close();
}

QORU_BENCH(restoringRules) {
    const QByteArray bytes = bench::largeRuleFile(5'000);

    startNetwork();
    await(DataBaseUtils::init());
    const double time = bench::milliseconds([&] {
        if (await(SiteRuleManage::restore(bytes)).count != 5'000) qFatal("the restore failed");
    });
    // The shift counts whole units of 1,048,576 bytes and drops the rest: 10,000,000 bytes show as
    // 9.
    bench::report(u"Restoring 5,000 rules (%1 MB)"_s.arg(bytes.size() >> 20), time, 1'000, u"ms"_s);
    DataBaseUtils::close();
}

}  // namespace
}  // namespace qoru
