/*
 * Fetches page after page through the operation's frame, each call of next() taking its URL from
 * the page before. The constructor reads the limits, the first next() runs the prelude, and later
 * calls evaluate the next URL rule with the analyzer of the current page. That analyzer exists
 * only once next() has given true.
 */
#include "api/paging.h"

#include "utils/log.h"
#include "utils/utils.h"

namespace qoru {

namespace {

/// A rule whose scripts fetch the pages themselves sends no request that could repeat.
constexpr int kMaxPagesWithoutRequest = 1000;

}  // namespace

Paging::Paging(OperationFrame& frame, Rules rules, QString url, Json queryInfo)
    : frame_(frame), rules_(std::move(rules)), url_(std::move(url)), queryInfo_(std::move(queryInfo)) {
    if (Utils::empty(rules_.moreKeys)) return;
    const Json moreKeys = jsonDecode(*rules_.moreKeys);
    requireJsonObject(moreKeys, "moreKeys");
    // Scripts get the text, not the object.
    if (!moreKeys.empty()) moreKeysStatement_ = u"config.moreKeys = %1;"_s.arg(jsonEncode(*rules_.moreKeys));
    const Json& maxPage = jsonMember(moreKeys, "maxPage");
    if (maxPage.is_null()) return;
    if (!maxPage.is_number()) throwWrongJsonKind("maxPage", maxPage);
    // Kept as a double, so a fraction works as a bound: 2.5 allows pages 1 and 2.
    maxPage_ = maxPage.get<double>();
}

QCoro::Task<bool> Paging::next() {
    if (pageIndex_ == 0) co_await frame_.runItemPrelude(url_, queryInfo_, moreKeysStatement_);
    PageRequest request;
    request.label = rules_.ruleKey + (pageIndex_ == 0 ? u".requestUrl"_s : u".nextUrl"_s);
    // Has to come before the increment, since nextUrlText() knows the first page by an index of 0.
    request.urlText = co_await nextUrlText();
    ++pageIndex_;
    if (request.urlText.isEmpty() || (maxPage_ && static_cast<double>(pageIndex_) > *maxPage_)) co_return false;

    const QString number = QString::number(pageIndex_);
    if (rules_.logPrefix) logLine(*rules_.logPrefix + number);
    co_await frame_.engine().evaluate(u"params.pageIndex = "_s + number);
    request.placeholders = {{u"$result"_s, url_}, {u"$pageIndex"_s, number}};
    const bool fetched = co_await frame_.fetch(std::move(request));
    // A repeated page has been fetched by now, but the analyzer still belongs to the page before
    // it.
    if (!fetched || isRepeat(frame_.page())) co_return false;
    analyzer_.emplace(frame_.analyzerOf(frame_.page().body));
    co_return true;
}

QCoro::Task<QString> Paging::nextUrlText() {
    if (pageIndex_ == 0) co_return OperationFrame::urlTextOr(rules_.requestUrl, url_);
    co_return co_await analyzer_->getString(rules_.nextUrl, rules_.ruleKey + u".nextUrl"_s);
}

bool Paging::isRepeat(const PageInfo& page) {
    // The 1000th such page is still accepted, and the 1001st ends the walk.
    if (page.statusCode == HttpResponse::kNoRequest) return ++pagesWithoutRequest_ > kMaxPagesWithoutRequest;
    const RequestOptions& options = page.requestOptions;
    const Json request = {options.method, options.uri(), options.headers.toJson(), options.data};
    const qsizetype known = seen_.size();
    seen_.insert({jsonEncode(request), qHash(page.body)});
    // A set does not grow when it already holds the pair, so an equal size means a repeat.
    return seen_.size() == known;
}

}  // namespace qoru
