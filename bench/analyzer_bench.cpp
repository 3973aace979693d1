/*
 * Checks that a list rule takes time in proportion to the page, for CSS, XPath and JSON rules
 * alike. A page maker builds the input, countFields applies the list rule and then the field rules
 * to the elements found, and readingTime takes the median of five such runs. The benchmark does
 * this for 5,000 entries and for ten times as many, and reports the ratio of the two times.
 */
#include "api/analyzer/analyzer_manager.h"
#include "api/script/qo_js_engine.h"
#include "support/bench.h"

namespace qoru {
namespace {

struct ListRule {
    QString list;
    QStringList fields;
};

// The dt stands first, so that "dt ~ dd" and "dd:nth-child(n+2)" match the first dd as well as the
// others.
QString htmlList(int entries) {
    QString page = u"<dl id=list><dt>正文</dt>"_s;
    for (int i = 0; i < entries; ++i) {
        page += u"<dd><a href=\"/book/1234/%1.html\">第%1章 风起云涌之时</a><span class=time>2024-01-01</span></dd>\n"_s
                    .arg(i);
    }
    return page;
}

QString jsonList(int entries) {
    Json list = Json::array();
    for (int i = 0; i < entries; ++i) list.push_back({{"name", u"第%1章"_s.arg(i)}, {"id", i}, {"time", "2024-01-01"}});
    return jsonEncode({{"list", list}});
}

// A coroutine keeps its parameters in its frame only when it takes them by value. The page and the
// rule are used after co_await, so references could outlive what they refer to.
QCoro::Task<qsizetype> countFields(QString page, ListRule rule) {
    const SiteRule site;
    QoJsEngine engine(site);
    AnalyzerManager body(page, engine, site);
    const RuleValue::List elements = co_await body.getElements(rule.list);
    qsizetype found = 0;
    for (const RuleValue& element : elements) {
        AnalyzerManager entry(element, engine, site);
        for (const QString& field : std::as_const(rule.fields)) {
            const QString text = co_await entry.getString(field, u"field"_s);
            found += !text.isEmpty();
        }
    }
    co_return found;
}

double readingTime(QString (*makePage)(int), int entries, const ListRule& rule) {
    const QString page = makePage(entries);
    return bench::medianMilliseconds(5, [&] {
        // A rule that matched too little would look fast, so the number of non-empty fields must
        // be exact: 5,000 entries with three fields have to give 15,000.
        if (await(countFields(page, rule)) != entries * rule.fields.size()) qFatal("the rule missed some fields");
    });
}

constexpr int kEntries = 5000;

/// Quadratic work would show as 100. Linear work shows as more than 10, as it outgrows the caches.
constexpr double kMostGrowth = 25;

QORU_BENCH(listRulesAreLinear) {
    const std::pair<QString (*)(int), ListRule> cases[] = {
        {htmlList, {"#list dd", {"a@text", "a@href", ".time@text"}}},
        {htmlList, {"dt ~ dd:nth-last-of-type(n+1):not(:has(~ dt))", {"dd:nth-child(n+2) > a@text"}}},
        {htmlList, {"//dd[a] | //dd[span]", {"a@text"}}},
        {jsonList, {"$.list[*]", {"$.name", "$.id", "$.time"}}},
    };
    for (const auto& [makePage, rule] : cases) {
        const double usual = readingTime(makePage, kEntries, rule);
        // If 5,000 entries take 20 ms and 50,000 take 240 ms, the growth is 12, which is below
        // kMostGrowth.
        const double growth = readingTime(makePage, 10 * kEntries, rule) / usual;
        bench::note(u"Rules: 5,000 entries of "_s + rule.list, usual, u"ms"_s);
        bench::report(u"Rules: ten times as many against that"_s, growth, kMostGrowth, u"x"_s);
    }
}

}  // namespace
}  // namespace qoru
