#include <QQuickWindow>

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

void waitFor(const std::function<bool()>& condition) {
    if (!waitUntil(condition)) qFatal("the rule list never got there");
}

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
        Navigator navigator({route<ManageSiteController>(u"/manageSite"_s)});
        AppWindow appWindow(navigator);
        appWindow.window().show();
        navigator.open(u"/manageSite"_s);
        auto* const page = navigator.top<ManageSiteController>();
        setClipboardText(QString::fromUtf8(bench::largeRuleFile(kRules)));
        drawFrame(appWindow.window());

        const double importing = bench::milliseconds([&] {
            page->importFromClipboard();
            waitFor([&] { return navigator.top<RulePickerController>() != nullptr; });
            navigator.top<RulePickerController>()->confirm();
            waitFor([&] { return page->list()->total() == kRules; });
        });
        bench::report(u"Importing 5,000 rules, until the list has them"_s, importing, 2'000, u"ms"_s);

        double slowest = 0;
        for (const char* query : {"s", "si", "sit", "site", "site4", "site49", "site4", "site", "x", ""}) {
            const auto keystroke = [&] {
                page->list()->setQuery(QString::fromUtf8(query));
                drawFrame(appWindow.window());
            };
            slowest = std::max(slowest, bench::medianMilliseconds(5, keystroke));
        }
        bench::report(u"Filtering them, from a keystroke to its frame, slowest query"_s, slowest, 50, u"ms"_s);
    }
    DataBaseUtils::close();
}

}  // namespace
}  // namespace qoru
