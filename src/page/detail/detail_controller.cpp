/*
 * Shows one item with its detail, chapters and reading position, and starts the work that changes
 * them. The item is shared with the reader, the editor and the refreshes, so after each of these
 * show parses its chapter list again and emits `changed`. Opening the page runs loadData, which
 * finds the rule, then asks for the detail and the chapters as far as they are needed. The loading
 * coroutines copy closed_ before they wait and ask the copy before they touch a member again,
 * since the page may be gone by then. Most work passes through showAfter, which turns a failure
 * into a toast.
 */
#include "page/detail/detail_controller.h"

#include <QUrl>

#include "api/http/analyze_url.h"
#include "database/cache_data_item_manage.h"
#include "database/history_manage.h"
#include "page/common/item_loading.h"
#include "page/common/item_opening.h"
#include "page/common/item_texts.h"
#include "page/common/source_change.h"
#include "platform/desktop.h"
#include "platform/directories.h"
#include "utils/log.h"
#include "utils/utils.h"
#include "widget/dialogs.h"
#include "widget/navigator.h"

namespace qoru {
namespace {

constexpr qsizetype kSearchEntryLength = 5;
const QString kDrawerView = u"Qoru.Detail/ChapterDrawer"_s;
const QString kNothingToAsk = kNoRuleMessage + u",获取详情失败"_s;

// Blank texts are dropped, but the others keep their surrounding white space, as trim serves only
// for the test.
QStringList chips(const std::optional<QStringList>& texts) {
    QStringList shown = texts.value_or(QStringList());
    shown.removeIf([](const QString& text) { return trim(text).isEmpty(); });
    return shown;
}

// Makes a task of any result fit showAfter, which takes one without. Exceptions still pass
// through.
template <typename T>
QCoro::Task<> ignoringResult(QCoro::Task<T> task) {
    co_await task;
}

QCoro::Task<> removeAudioCache() {
    return runInPool([] { removeTemporaryFolder(kAudioCacheFolder); });
}

// Works on its own copy of the item, which stays valid while the coroutine waits. The toast comes
// last, so a removal that throws is not announced as done.
QCoro::Task<> clearCache(SearchItem item) {
    if (!item.isLocalBook()) co_await CacheDataItemManage::deleteCache(textOrNull(item.siteId), textOrNull(item.url));
    co_await removeAudioCache();
    Utils::toast(u"清理完成"_s);
}

}  // namespace

// heroTag_, favorite_ and decryptor_ are built from searchItem_, so it has to be declared before
// them in the class.
DetailController::DetailController(Navigator& navigator, const RouteArguments& arguments)
    : PageController(navigator, u"Qoru.Detail/DetailPage"_s),
      searchItem_(arguments.required<std::shared_ptr<SearchItem>>("searchItem")),
      heroTag_(coverHeroTag(*searchItem_)),
      favorite_(*this, searchItem_),
      decryptor_(ScriptDecryptor::Place::detail, searchItem_->siteId.value_or(QString())) {
    ItemRecords::takeFavoriteState(*searchItem_);
    connect(&favorite_, &FavoriteToggle::isFavoriteChanged, this, &DetailController::show);
}

QString DetailController::title() const {
    const QString siteName = (rule_ ? rule_->siteName : searchItem_->siteName).value_or(QString());
    return siteName + u" - "_s + name();
}

QStringList DetailController::authors() const {
    return chips(searchItem_->author);
}

QStringList DetailController::tags() const {
    return chips(searchItem_->tags);
}

// The list at hand wins over the stored count: with 120 chapters in the current run and a
// chaptersCount of 100 the heading says 120. If neither gives a number above 0, it has none.
QString DetailController::chaptersHeading() const {
    const qint64 listed = roads_.currentRun().size();
    const qint64 count = listed > 0 ? listed : searchItem_->chaptersCount.value_or(0);
    return count > 0 ? u"目录(%1)"_s.arg(count) : u"目录"_s;
}

QString DetailController::latestChapter() const {
    const QList<ChapterItem>& run = roads_.currentRun();
    const std::optional<QString>& latest = run.isEmpty() ? searchItem_->lastChapter : run.last().name;
    return u"更至："_s + (Utils::empty(latest) ? u"无"_s : *latest);
}

QString DetailController::currentChapter() const {
    return u"阅至："_s + (searchItem_->durChapter.isEmpty() ? u"无阅读信息"_s : searchItem_->durChapter);
}

QString DetailController::openText() const {
    // Without a rule the item counts as a novel, which gets the default text.
    switch (rule_ ? rule_->siteType : SiteType::novel) {
    case SiteType::manga: return u"观看"_s;
    case SiteType::audio: return u"听"_s;
    case SiteType::video: return u"播放"_s;
    default: return u"打开"_s;
    }
}

void DetailController::onInit() {
    HistoryManage::collection().watch(this, [this] { followReading(); });
    loadData(false);
}

// The first call only notes the entry's reading time as a baseline, and later ones act only when
// it has grown. From a baseline of 100, a change that leaves it at 100 is passed over, while 250
// updates the page.
void DetailController::followReading() {
    const std::optional<HistoryItem> entry = HistoryManage::collection().get(HistoryItem::idOf(*searchItem_));
    const SearchItem* const read = entry && entry->searchItem ? &*entry->searchItem : nullptr;
    const qint64 readTime = read ? read->lastReadTime.value_or(0) : 0;
    // A missing entry counts as time 0, so as long as no time is negative it ends here, and `read`
    // is not null further down.
    if (followedTime_ && readTime <= *followedTime_) return;
    const bool first = !followedTime_;
    followedTime_ = readTime;
    if (first) return;
    // A reader that holds this very item has moved it already; one that holds a copy, such as audio that
    // the shelf started, has not.
    if (read->lastReadTime > searchItem_->lastReadTime) searchItem_->takePosition(*read);
    show();
}

QCoro::Task<> DetailController::onClose() {
    canceller_.cancel();
    try {
        const bool dropped = co_await ItemRecords::dropCacheUnlessKept(*searchItem_);
        // The audio cache goes only if the item's own cache was dropped, so an item that is kept
        // keeps both.
        if (dropped) co_await removeAudioCache();
    } catch (const std::exception& error) {
        logLine(u"the cache of a closed item stays: "_s + errorText(error));
    }
}

void DetailController::refreshItem() {
    // A load under way is not joined by a second one, which would share its flags.
    if (!detailLoading_) loadData(true);
}

void DetailController::edit() {
    showAfter(navigator().toNamed(u"/detail/edit"_s, RouteArguments("searchItem", searchItem_)));
}

void DetailController::reversed() {
    showAfter(ItemRecords::reverseChapters(searchItem_));
}

void DetailController::openAddress() {
    if (!hasRule()) return;
    // The book's own page. The address of its chapter list is only the last page of that list that was
    // fetched, which for a list of many pages is none that a reader would look for.
    const QString book = AnalyzeUrl::urlFix(searchItem_->url.value_or(QString()), rule_->host.value_or(QString()));
    const QString address = book.isEmpty() ? searchItem_->chapterUrl.value_or(QString()) : book;
    if (address.isEmpty()) return Utils::toast(u"错误 地址为空"_s);
    if (!openInBrowser(QUrl(address))) Utils::toast(u"错误 无法打开该地址"_s);
}

void DetailController::deleteCache() {
    showAfter(clearCache(*searchItem_));
}

void DetailController::tooggleEnableUpdates(bool stop) {
    if (searchItem_->isLocalBook()) return Utils::toast(u"嘿兄弟!本地收藏不能更新"_s);
    // The page's switch says whether to stop, the item whether updates are enabled, hence the
    // negation.
    showAfter(ItemRecords::update(searchItem_, [stop](SearchItem& item) { item.enableUpdate = !stop; }));
}

void DetailController::openDrawer() {
    // Also refuses while another page is on top, as the drawer belongs to this one.
    if (detailLoading_ || navigator().top() != this) return;
    Dialogs::showView(*this, kDrawerView);
    // Not awaited: the drawer shows the list at hand, and a newer one replaces it when it arrives.
    getList(false);
}

void DetailController::open() {
    if (!chapterLoading_) read(std::nullopt);
}

// The row is a position in the drawer, which chapterIndex translates into one in the item's list.
// A row that stands for no chapter is passed over.
void DetailController::openChapter(int row) {
    const std::optional<qint64> index = roads_.chapterIndex(row);
    if (!index) return;
    Dialogs::closeView(*this, kDrawerView);
    read(index);
}

void DetailController::searchOnSite(const QString& keyword) {
    if (searchItem_->isLocalBook()) return Utils::toast(kNoRuleMessage);
    if (!hasRule()) return;
    navigator().open(u"/discover/searchOnSite"_s, RouteArguments("siteRule", *rule_).with("searchKeyWord", keyword));
}

void DetailController::copy(const QString& text) {
    setClipboardText(text);
    Utils::toast(u"复制成功"_s);
}

// Counts in UTF-32, so that a character outside the basic plane is one and is not cut in half.
// "abc" gives 搜索「abc」, and "abcdefg" gives 搜索「abcde...」.
QString DetailController::searchEntry(const QString& selected) const {
    if (selected.isEmpty()) return {};
    const std::u32string characters = selected.toStdU32String();
    const QString start = QString::fromStdU32String(characters.substr(0, kSearchEntryLength));
    return u"搜索「"_s + start + (start == selected ? u"」"_s : u"...」"_s);
}

// A forced load asks for detail and chapters in any case, otherwise only what seems to be missing
// or due is fetched. If the page closes on the way, detailLoading_ is left as it is, because this
// may no longer exist.
QCoro::Task<> DetailController::loadData(bool force) {
    const std::stop_token closed = closed_;
    detailLoading_ = true;
    co_await showAfter(loadRule());
    if (closed.stop_requested()) co_return;

    if (!rule_) {
        Utils::toast(kNothingToAsk);
    } else {
        if (force || checkDetailRule(*rule_, *searchItem_)) {
            const bool listWaits = detailGivesUrl(*rule_);
            // A QCoro task starts when it is called, not when it is awaited. So the detail is on
            // its way already, and the chapters are fetched beside it unless the rule takes their
            // address from the detail.
            QCoro::Task<> detail = getDetail();
            if (listWaits) co_await detail;
            if (closed.stop_requested()) co_return;
        }
        // Asked only now, because a detail that was waited for may have brought a last chapter.
        const bool knowsNoChapter = roads_.currentRun().isEmpty() && Utils::empty(searchItem_->lastChapter);
        if (force || knowsNoChapter || searchItem_->updateTime) co_await getList(force);
        if (closed.stop_requested()) co_return;
    }
    detailLoading_ = false;
    show();
}

// Needs rule_ to be set, which loadData has checked.
QCoro::Task<> DetailController::getDetail() {
    return showAfter(ignoringResult(refreshDetail(*rule_, searchItem_, closed_)), u"加载详情"_s);
}

// chapterLoading_ lets one fetch run at a time, whether loadData, the drawer or the return from
// the reader asks. Without `force` the list is fetched only if isNeedUpdate says so.
QCoro::Task<> DetailController::getList(bool force) {
    if (chapterLoading_ || searchItem_->isLocalBook() || !(force || isNeedUpdate(*searchItem_))) co_return;
    if (!rule_) co_return Utils::toast(kNothingToAsk);
    const std::stop_token closed = closed_;
    chapterLoading_ = true;
    co_await showAfter(ignoringResult(refreshChapters(*rule_, searchItem_, closed)), u"加载目录"_s);
    if (closed.stop_requested()) co_return;
    chapterLoading_ = false;
    show();
}

// No index means that the user chose no chapter. What follows openContent runs once it has
// finished, and brings rule and list up to date.
QCoro::Task<> DetailController::read(std::optional<qint64> chapterIndex) {
    if (!hasRule()) co_return;
    const std::stop_token closed = closed_;
    co_await openContent(navigator(), *rule_, searchItem_, chapterIndex);
    // The reader may have changed the source.
    if (!closed.stop_requested()) co_await showAfter(loadRule());
    if (!closed.stop_requested()) getList(false);
}

QCoro::Task<> DetailController::switchSource() {
    const std::stop_token closed = closed_;
    const SourceChange change = co_await changeSourceOf(navigator(), searchItem_, closed);
    // A change without a rule leaves the page as it was.
    if (closed.stop_requested() || !change.rule) co_return;
    setRule(change.rule);
    show();
}

QCoro::Task<> DetailController::loadRule() {
    const std::stop_token closed = closed_;
    const auto rule = co_await findRuleOf(*searchItem_);
    if (!closed.stop_requested()) setRule(rule);
}

void DetailController::setRule(const std::optional<SiteRule>& rule) {
    rule_ = rule;
    // If the rule is gone, rule_ is emptied but the decryptor keeps the one it had.
    if (rule) decryptor_.setRule(*rule);
}

// Tells the user as well, so it suits the start of an action. loadData tests rule_ itself and
// shows its own message.
bool DetailController::hasRule() const {
    if (!rule_) Utils::toast(kNoRuleMessage);
    return rule_.has_value();
}

// Updates the page before the wait, so that a loading flag set just before is seen, and again
// after it. Exceptions end here, so the caller goes on after a failure as after a success; that is
// how getList clears chapterLoading_ in both cases. `failure` is put before the error's text.
QCoro::Task<> DetailController::showAfter(QCoro::Task<> work, QString failure) {
    const std::stop_token closed = closed_;
    show();
    try {
        co_await work;
    } catch (const std::exception& error) {
        if (!closed.stop_requested()) Utils::toast(failure + Utils::getExceptionMessage(error));
    }
    if (!closed.stop_requested()) show();
}

// roads_ is derived from the item's chapters and its current index, so it is rebuilt each time,
// before `changed` makes the page read it.
void DetailController::show() {
    try {
        roads_.parseChapters(searchItem_->chapters.value_or(ChapterList()), searchItem_->durChapterIndex);
    } catch (const std::exception& error) {
        // Without its damaged list the item fetches a new one.
        searchItem_->chapters = ChapterList();
        Utils::toast(u"加载目录"_s + Utils::getExceptionMessage(error));
    }
    emit changed();
}

}  // namespace qoru
