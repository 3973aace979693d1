// Search and discover: the two operations that list items.

#include <array>
#include <map>

#include "api/api_from_rule.h"
#include "api/operation_frame.h"
#include "utils/utils.h"

namespace qoru {

namespace {

using ListResult = RuleResult<QList<SearchItem>>;

/// How the two differ in reading an item. The order of the fields shows only to scripts.
struct ListStyle {
    // Goes in front of a field's name to make its label, so "searchRule." and "title" give
    // "searchRule.title".
    QString labelPrefix;
    QString authorLabel;
    bool coverFirst;
};

/// By site id, request URL and keyword.
using SearchKey = std::array<QString, 3>;

// One map for the whole program. A key has at most one entry, the URL that follows the page read
// last, so it suits pages that are asked for in order.
std::map<SearchKey, QString>& nextUrlMap() {
    static std::map<SearchKey, QString> urls;
    return urls;
}

// `rule` and `style` are references and must live until the task is done; readItems sees to that
// with copies of its own. The fields are awaited one after the other because their scripts share
// the frame's engine.
QCoro::Task<SearchItem> readItem(OperationFrame& frame, const SearchRule& rule, const ListStyle& style,
                                 RuleValue element) {
    AnalyzerManager analyzer = frame.analyzerOf(std::move(element));
    const auto text = [&](const std::optional<QString>& field, const QString& name) {
        return analyzer.getString(field, style.labelPrefix + name);
    };
    const QStringList author = co_await analyzer.getStringList(rule.author, style.labelPrefix + style.authorLabel);
    const QStringList tags = co_await analyzer.getStringList(rule.tags, style.labelPrefix + u"tags"_s);
    QString cover;
    if (style.coverFirst) cover = co_await text(rule.cover, u"cover"_s);
    const QString title = co_await text(rule.title, u"title"_s);
    if (!style.coverFirst) cover = co_await text(rule.cover, u"cover"_s);
    const QString url = co_await text(rule.detailUrl, u"detailUrl"_s);

    const SiteRule& site = frame.siteRule();
    SearchItem item(OperationFrame::normalTitle(title), site.siteId, site.siteName.value_or(QString()), site.siteType,
                    OperationFrame::matchFirsttUrl(url));
    item.cover = frame.coverUrl(cover);
    item.lastChapter = co_await text(rule.lastChapter, u"lastChapter"_s);
    item.description = co_await text(rule.desc, u"desc"_s);
    item.author = author;
    item.tags = tags;
    item.switchNetworkAdapter = site.switchNetworkAdapter;
    co_return item;
}

QCoro::Task<ListResult> readItems(OperationFrame& frame, AnalyzerManager& page, SearchRule rule, ListStyle style) {
    // An empty body means that no page was read, so the items then get no search URL.
    const QString pageUrl = frame.page().body.isEmpty() ? QString() : frame.page().requestOptions.uri();
    RuleValue::List elements = co_await page.getElements(rule.list, style.labelPrefix + u"list"_s);
    QList<SearchItem> items;
    for (RuleValue& element : elements) {
        co_await frame.breathe();
        SearchItem item = co_await readItem(frame, rule, style, std::move(element));
        item.searchUrl = pageUrl;
        items.append(std::move(item));
    }
    // Through frame.result(), which checks for cancellation once more: the last item has been read
    // since breathe() last looked.
    co_return frame.result(std::move(items));
}

// An empty list that is present: the operation ran and found nothing. A default ListResult has no
// data at all.
ListResult noItems() {
    return {.data = QList<SearchItem>()};
}

Placeholders listPlaceholders(const std::optional<QString>& keyword, qint64 page) {
    return {{u"$keyWord"_s, textOrNull(keyword)}, {u"$pageIndex"_s, QString::number(page)}};
}

// The parameters are values because the coroutine outlives the call. `rule` points into `site`,
// which stays whole since the frame takes a copy.
QCoro::Task<ListResult> runSearch(SiteRule site, std::stop_token cancel, QString keyword, qint64 page,
                                  QString filterScript) {
    if (!site.searchRule || Utils::empty(site.searchRule->requestUrl)) co_return noItems();
    const SearchRule& rule = *site.searchRule;
    // The URL is the rule's own text, before placeholders are filled. The page number is left out,
    // so all pages of one search share an entry.
    const SearchKey key{site.siteId, *rule.requestUrl, keyword};
    PageRequest request{.urlText = *rule.requestUrl,
                        .placeholders = listPlaceholders(keyword, page),
                        .trimsUrl = true,
                        .logPrefix = u"urlRule:"_s,
                        .label = u"searchRule.requestUrl"_s};
    // Page 1 always starts from the rule's URL. A later page without a remembered URL uses that
    // text too, and differs only by its page number.
    if (page > 1 && !Utils::empty(rule.nextUrl) && nextUrlMap().contains(key)) request.urlText = nextUrlMap()[key];

    OperationFrame frame(site, cancel);
    // The keyword is encoded, so a"b arrives as the literal "a\"b" and not as code. `filterScript`
    // belongs to the statements that run first, when `config` is still empty; in runDiscover the
    // filters come after it is filled.
    co_await frame.runPrelude(u"params.keyWord = %1;\nparams.pageIndex = %2;\n%3"_s.arg(
        jsonEncode(keyword), QString::number(page), filterScript));
    const bool fetched = co_await frame.fetch(std::move(request));
    if (!fetched) co_return noItems();

    AnalyzerManager analyzer = frame.analyzerOf(frame.page().body);
    const QString nextUrl = co_await analyzer.getString(rule.nextUrl, u"searchRule.nextUrl"_s);
    // The rule may have given an empty text only because it was cancelled. Without this check,
    // that would erase a good entry below.
    frame.throwIfCancelled();
    // emplace() keeps an existing value, so the old entry has to go first. When the page names no
    // next URL, none is left behind.
    nextUrlMap().erase(key);
    if (!nextUrl.isEmpty()) nextUrlMap().emplace(key, nextUrl);

    const ListStyle style{.labelPrefix = u"searchRule."_s, .authorLabel = u"authors"_s, .coverFirst = false};
    co_return co_await readItems(frame, analyzer, rule, style);
}

QCoro::Task<ListResult> runDiscover(SiteRule site, std::stop_token cancel, Json query, std::optional<SearchRule> rule,
                                    qint64 page) {
    // A rule read from its JSON has a list of tabs even when it names none, so an empty list is no tabs.
    if (!site.discoverRules || site.discoverRules->isEmpty()) co_return ListResult();
    // Tabs exist but none was chosen, which is an error and not an empty result.
    if (!rule) throwWrongJsonKind("searchRule", nullptr);
    const Json& tabIndex = jsonMember(query, "tabIndex");
    const Json& filters = jsonMember(query, "filters");
    const QString position = u"params.pageIndex = %1;\nparams.tabIndex = %2;"_s.arg(
        QString::number(page), tabIndex.is_null() ? u"0"_s : jsonEncode(tabIndex));
    // empty() holds for null, {} and [], and `params.filters` then stays undefined.
    const QString filterScript = filters.empty() ? QString() : u"params.filters = %1;"_s.arg(jsonEncode(filters));
    // Unlike in a search, a rule without a URL goes on with an empty text. The empty log prefix is
    // still a present one, so the URL is logged; leaving the field out would log nothing.
    PageRequest request{.urlText = rule->requestUrl.value_or(QString()),
                        .placeholders = listPlaceholders(std::nullopt, page),
                        .readsRedirects = true,
                        .logPrefix = QString(),
                        .label = u"discoverRule.requestUrl"_s};

    OperationFrame frame(site, cancel);
    co_await frame.runPrelude(position, filterScript);
    const bool fetched = co_await frame.fetch(std::move(request));
    if (!fetched) co_return noItems();

    AnalyzerManager analyzer = frame.analyzerOf(frame.page().body);
    const ListStyle style{.labelPrefix = u"discoverRule."_s, .authorLabel = u"author"_s, .coverFirst = true};
    co_return co_await readItems(frame, analyzer, *rule, style);
}

}  // namespace

// Not a coroutine itself: the members are copied into runSearch's parameters before this returns,
// so the task does not depend on this object. discover() works the same way.
QCoro::Task<ListResult> APIFromRule::search(QString keyword, qint64 page, QString filterScript) const {
    return runSearch(siteRule_, cancel_, std::move(keyword), page, std::move(filterScript));
}

QCoro::Task<ListResult> APIFromRule::discover(Json query, std::optional<SearchRule> tabRule, qint64 page) const {
    return runDiscover(siteRule_, cancel_, std::move(query), std::move(tabRule), page);
}

}  // namespace qoru
