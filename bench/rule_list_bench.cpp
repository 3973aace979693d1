/*
 * Measures the site management page with 5,000 rules in a real window: first an import from the
 * clipboard, then the filtering as a query is typed and deleted. The navigator opens the page, the
 * import brings up a picker that the scenario confirms, and the page's list is polled until it
 * holds the rules. The filter timings then work on that filled list, so the import has to come
 * first.
 */
#include <QQuickWindow>

#include <algorithm>
#include <vector>

#include "database/data_base_utils.h"
#include "page/manage_site/manage_site_controller.h"
#include "page/manage_site/rule_picker_controller.h"
#include "platform/desktop.h"
#include "support/bench.h"
#include "support/large_rule_file.h"
#include "support/network.h"
#include "widget/app_window.h"
#include "widget/navigator.h"

namespace qoru {
namespace {

constexpr int kRules = 5'000;

// Ends the whole run when the wait gives up, since later figures would mean nothing.
void waitFor(const std::function<bool()>& condition) {
    if (!waitUntil(condition)) qFatal("the rule list never got there");
}

// Asks for a frame and waits until one has been swapped. The context object ends the connection on
// return, so no later frame reaches the completer, which is gone by then. It also brings the slot
// to this thread when the signal comes from a render thread.
void drawFrame(QQuickWindow& window) {
    const QObject context;
    const Completer<> shown;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &context, [&] { shown.complete(); });
    window.update();
    await(shown.future());
}

QORU_BENCH(manyRules) {
    startNetwork();
    await(DataBaseUtils::init());
    {
        // The inner block destroys the window and the navigator before the database is closed
        // below.
        Navigator navigator({route<ManageSiteController>(u"/manageSite"_s)});
        AppWindow appWindow(navigator);
        appWindow.window().show();
        navigator.open(u"/manageSite"_s);
        auto* const page = navigator.top<ManageSiteController>();
        // The file is generated before the clock starts, so the import time does not include it.
        setClipboardText(QString::fromUtf8(bench::largeRuleFile(kRules)));
        drawFrame(appWindow.window());

        const double importing = bench::milliseconds([&] {
            page->importFromClipboard();
            waitFor([&] { return navigator.top<RulePickerController>() != nullptr; });
            navigator.top<RulePickerController>()->confirm();
            waitFor([&] { return page->list()->total() == kRules; });
        });
        bench::report(u"Importing 5,000 rules, until the list has them"_s, importing, 2'000, u"ms"_s);

        // Each timed keystroke changes the query: from the one before it in this list, set again untimed.
        double slowest = 0;
        const QStringList queries{u""_s,       u"s"_s,     u"si"_s,   u"sit"_s, u"site"_s, u"site4"_s,
                                  u"site49"_s, u"site4"_s, u"site"_s, u"x"_s,   u""_s};
        // Starts at 1 because each step needs the query before it: the first times "" to "s", the
        // last "x" to "". That makes ten changes, both narrowing and widening.
        for (qsizetype i = 1; i < queries.size(); ++i) {
            std::vector<double> times;
            for (int run = 0; run < 5; ++run) {
                page->list()->setQuery(queries[i - 1]);
                // Drawing the earlier query's frame here keeps its work out of the timed part.
                drawFrame(appWindow.window());
                times.push_back(bench::milliseconds([&] {
                    page->list()->setQuery(queries[i]);
                    drawFrame(appWindow.window());
                }));
            }
            std::ranges::sort(times);
            // The worst of the medians: a single slow run out of five does not count, but a query
            // that is slow as a rule does.
            slowest = std::max(slowest, times[times.size() / 2]);
        }
        bench::report(u"Filtering them, from a keystroke to its frame, slowest query"_s, slowest, 50, u"ms"_s);
    }
    DataBaseUtils::close();
}

}  // namespace
}  // namespace qoru
