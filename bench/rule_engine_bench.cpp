/*
 * Times three paths through the rule engine: reading a long chapter list, starting a script
 * engine, and running a thousand searches in a row. The first serves generated pages from a
 * TestSite and sets the whole request against a bare gumbo_parse of the same bytes. The second
 * sets a new QoJsEngine against plain QuickJS evaluating the library sources. The third compares
 * thread count and resident memory before and after. The figures with targets are ratios or
 * differences, which depend less on the speed of the machine than plain times do.
 */
#include <QCoreApplication>
#include <QDir>
#include <QThread>
#include <quickjs.h>

#include <gumbo.h>

#include <algorithm>
#include <vector>

#include "api/api_from_rule.h"
#include "api/script/qo_js_engine.h"
#include "database/data_base_utils.h"
#include "support/bench.h"
#include "support/network.h"
#include "support/sample_sites.h"
#include "utils/files.h"
#include "utils/utils.h"

namespace qoru {
namespace {

constexpr int kRuns = 15;

/// About 100 bytes an entry.
QByteArray chapterListPage(int entries) {
    QString page = u"<!DOCTYPE html><html><body><ul id=\"list\">\n"_s;
    for (int number = 1; number <= entries; ++number) {
        page +=
            uR"(<li><a href="/book/1024/%1.html">%2</a><span class="time">2024-05-01</span></li>
)"_s.arg(QString::number(number), sample::chapterTitle(number));
    }
    return (page + u"</ul></body></html>"_s).toUtf8();
}

/// Without the freeing of the tree.
double bareParseMilliseconds(const QByteArray& page) {
    GumboOutput* output = nullptr;
    // The parser reads up to a terminating zero, which QByteArray keeps after its data. The tree
    // points into that buffer, so the page has to outlive the output. Freeing the tree comes after
    // the clock has stopped.
    const double time = bench::milliseconds([&] { output = gumbo_parse(page.constData()); });
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return time;
}

// Sorts its own copy, so the caller's order stays. The list must not be empty. Of 15 times it
// returns index 7, the middle one; of an even number, the upper of the two middle ones.
double median(std::vector<double> times) {
    std::ranges::sort(times);
    return times[times.size() / 2];
}

QORU_BENCH(chapterList) {
    constexpr int kUsual = 5'000;
    constexpr int kHuge = 50'000;
    startNetwork();
    TestSite site;
    SiteRule rule;
    rule.chapterRule = {.requestUrl = site.url(u"/list"_s),
                        .list = u"#list > li"_s,
                        .title = u"a@text"_s,
                        .url = u"a@href"_s,
                        .updateTime = u"span.time@text"_s};
    // Covers the request, the parse and the selectors together. The count check keeps a failed or
    // partial parse from passing as a fast one, so the page routed at the moment must hold exactly
    // that many entries.
    const auto timeOf = [&](int entries) {
        return bench::milliseconds([&] {
            if (await(APIFromRule(rule).chapter({})).data->size() != entries) qFatal("chapters are missing");
        });
    };

    // The bare parse and ours take turns, so that both meet the machine in the same state.
    const QByteArray page = chapterListPage(kUsual);
    site.route(u"/list"_s, SiteReply::bytes(page, "text/html; charset=utf-8"));
    std::vector<double> bareTimes(kRuns);
    std::vector<double> usualTimes(kRuns);
    for (int run = 0; run < kRuns; ++run) {
        bareTimes[run] = bareParseMilliseconds(page);
        usualTimes[run] = timeOf(kUsual);
    }
    const double bare = median(bareTimes);
    const double usual = median(usualTimes);
    // From here the same address has to answer with the long page, or the count check in timeOf
    // aborts. The stall measurement at the end relies on this route too.
    site.route(u"/list"_s, SiteReply::bytes(chapterListPage(kHuge), "text/html; charset=utf-8"));
    std::vector<double> hugeTimes(5);
    std::ranges::generate(hugeTimes, [&] { return timeOf(kHuge); });
    const double huge = median(hugeTimes);
    bench::note(u"Chapter list: 5,000 entries in %1 kB"_s.arg(page.size() / 1000), usual, u"ms"_s);
    bench::report(u"Chapter list: the same against a bare parse"_s, usual / bare, 2, u"x"_s);
    // Tells linear growth from worse. If 5,000 entries take 20 ms (0.004 each) and 50,000 take 240
    // ms (0.0048 each), the ratio is 1.2 and passes. Purely linear work gives 1, quadratic work
    // 10.
    bench::report(u"Chapter list: time per entry, 50,000 against 5,000"_s, huge / kHuge / (usual / kUsual), 1.5,
                  u"x"_s);

    // Created only now, so that the timed runs above do not count towards the longest stall.
    const bench::StallMeter stalls;
    await(APIFromRule(rule).chapter({}));
    bench::note(u"Chapter list: longest stall with 50,000 entries"_s, stalls.longestMilliseconds(), u"ms"_s);
}

void evaluateLibraries(const QList<QByteArray>& sources) {
    // A runtime of its own for each call, so that no library finds the globals of an earlier run.
    // QuickJS wants the teardown in this order: values first, then the context, then the runtime.
    JSRuntime* const runtime = JS_NewRuntime();
    JSContext* const context = JS_NewContext(runtime);
    for (const QByteArray& source : sources) {
        const JSValue library = JS_Eval(context, source.constData(), source.size(), "library", JS_EVAL_TYPE_GLOBAL);
        if (JS_IsException(library)) qFatal("a library does not load");
        JS_FreeValue(context, library);
    }
    JS_FreeContext(context);
    JS_FreeRuntime(runtime);
}

QORU_BENCH(freshEngine) {
    QList<QByteArray> sources;
    for (const QFileInfo& file : QDir(QStringLiteral(QORU_SCRIPT_LIBRARIES)).entryInfoList({u"*.js"_s})) {
        sources.append(readFile(file.filePath()) + "({})");
    }
    // The sources are already in memory, so this time holds no file reading.
    const double fromSource = bench::medianMilliseconds(kRuns, [&] { evaluateLibraries(sources); });
    // The engine's construction, the script and the engine's destruction all lie inside the timed
    // block. If that takes 1 ms and the libraries from source 40 ms, the figure reported below is
    // 2.5 %, under its limit of 5.
    const double fresh = bench::medianMilliseconds(201, [] {
        QoJsEngine engine{SiteRule()};
        await(engine.evaluate(u"return 1 + 1"_s));
    });
    bench::note(u"Scripts: a fresh engine and a trivial script"_s, fresh, u"ms"_s);
    bench::report(u"Scripts: the same against the libraries from source"_s, 100 * fresh / fromSource, 5, u"%"_s);
}

/// Once the engines have ended and the pool has let its idle threads go.
qsizetype settledThreadCount() {
    if (!waitUntil([] { return qApp->findChildren<QThread*>().isEmpty(); })) qFatal("an engine is still running");
    QThreadPool::globalInstance()->waitForDone();
    // The system lists a thread for a moment after it has ended.
    await(Utils::sleep(std::chrono::milliseconds(300)));
    // Linux keeps one directory here for each thread of the process, so threads that Qt did not
    // start are counted as well.
    return QDir(u"/proc/self/task"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

QORU_BENCH(thousandOperations) {
    constexpr int kOperations = 1000;
    startNetwork();
    await(DataBaseUtils::init());
    TestSite site;
    const APIFromRule html(sample::addNovelSite(site));
    const APIFromRule scripted(sample::addApiSite(site));
    // Even rounds search the HTML site and odd ones the scripted site, 500 each. An empty result
    // aborts, since a search that fails early would make the figures look good.
    const auto runOperations = [&] {
        for (int i = 0; i < kOperations; ++i) {
            if (await((i % 2 == 0 ? html : scripted).search(u"的"_s)).data->isEmpty()) qFatal("nothing was found");
            site.forgetRequests();
        }
    };

    // An untimed first thousand fills caches and pools. What is measured afterwards is the growth
    // from the second thousand alone, which should be none if nothing piles up.
    runOperations();
    const qsizetype threads = settledThreadCount();
    const double memory = bench::residentMegabytes();
    bench::note(u"Operations: one search, of 1,000 in a row"_s, bench::milliseconds(runOperations) / kOperations,
                u"ms"_s);
    // Settling the threads again before memory is read repeats the order of the baseline above, so
    // both memory figures are taken in the same state. With a limit of 0, an equal or smaller
    // thread count passes.
    bench::report(u"Operations: threads left by 1,000"_s, static_cast<double>(settledThreadCount() - threads), 0,
                  QString());
    bench::report(u"Operations: memory grown by 1,000"_s, bench::residentMegabytes() - memory, 1, u"MB"_s);
    DataBaseUtils::close();
}

}  // namespace
}  // namespace qoru
