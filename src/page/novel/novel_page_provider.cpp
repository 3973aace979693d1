/*
 * Runs the reader page: opens the book, loads and shows chapters, and turns taps and keys into
 * page turns. Chapters come from the typesetter and go through show, which stores the position,
 * picks the flow for the current mode and hands them over. isLoading_ lets one chapter load run at
 * a time and holds back turns meanwhile. Each task takes the book's cancel token before it waits
 * and leaves quietly once that is cancelled, by closing the page or changing the source. Changes
 * of settings or view size mark the layout stale, and a single repaginate task renews it.
 */
#include "page/novel/novel_page_provider.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>

#include "api/content_manage.h"
#include "database/favorite_manage.h"
#include "database/profile.h"
#include "page/common/item_opening.h"
#include "page/common/source_change.h"
#include "page/novel/layout/text_thread.h"
#include "page/novel/model/tap_zones.h"
#include "page/novel/settings/novel_area_setting.h"
#include "page/novel/settings/reader_settings_controller.h"
#include "platform/key_codes.h"
#include "utils/clock.h"
#include "utils/utils.h"
#include "widget/dialogs.h"
#include "widget/navigator.h"

namespace qoru {

NovelPageProvider::NovelPageProvider(Navigator& navigator, const RouteArguments& arguments)
    : PageController(navigator, u"Qoru.Novel/NovelPage"_s),
      book_(arguments.required<std::shared_ptr<SearchItem>>("searchItem")) {
    pageTurner_.setViewSize(viewSize());
    connect(&book_, &OpenBook::chaptersChanged, this, &NovelPageProvider::chaptersChanged);
    connect(&book_, &OpenBook::chaptersChanged, this, &NovelPageProvider::noteChapterEntered);
    connect(&pageFlow_, &PageFlow::chapterWanted, this, [this](int index, bool lastPage) {
        detach(loadChapter(index, lastPage ? Landing::lastPage : Landing::start));
    });
    connect(&Profile::instance(), &Profile::changed, this, &NovelPageProvider::followProfile);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &NovelPageProvider::didChangeAppLifecycleState);
}

NovelPageProvider::Content NovelPageProvider::content() const {
    if (!spans()) return isLoading_ ? Opening : book_.chaptersCount() == 0 ? NoChapters : Failed;
    // The mode the pages were laid out for, not the one now in the profile, so that the view
    // matches what it is given until a new layout arrives.
    const PageSwitch mode = spans()->setting.pageSwitch;
    if (mode < PageSwitch::scroll || mode > PageSwitch::fade) return UnsupportedMode;
    return mode == PageSwitch::scroll ? Scroll : Pages;
}

QString NovelPageProvider::authors() const {
    return book_.searchItem()->author.value_or(QStringList()).join(u" · "_s);
}

void NovelPageProvider::setLoading(bool loading) {
    isLoading_ = loading;
    emit stateChanged();
}

void NovelPageProvider::setShowMenu(bool show) {
    if (std::exchange(showMenu_, show) != show) emit showMenuChanged();
}

void NovelPageProvider::setShowDrawer(bool show) {
    if (show) setShowMenu(false);
    if (std::exchange(showDrawer_, show) != show) emit showDrawerChanged();
}

void NovelPageProvider::openDrawer(DrawerTab tab) {
    // The tab is chosen first, so that the drawer does not open on the old one.
    if (std::exchange(drawerTab_, tab) != tab) emit drawerTabChanged();
    setShowDrawer(true);
}

// Tells whether there was a menu to close, so that onBack can stop there.
bool NovelPageProvider::closeMenu() {
    const bool wasShown = showMenu_;
    setShowMenu(false);
    return wasShown;
}

// Opening and closing

void NovelPageProvider::onInit() {
    followProfile();
    detach(doInitProvider());
}

QCoro::Task<> NovelPageProvider::doInitProvider() {
    // Taken before the first wait. After each wait it tells whether the page was closed or the
    // source changed, and then nothing more may be shown.
    const std::stop_token cancel = book_.cancelToken();
    failure_.clear();
    canImportAgain_ = false;
    turnWhenOpened_.reset();
    setLoading(true);
    bool opened = false;
    try {
        const bool hasRule = co_await book_.findRule();
        throwIfCancelled(cancel);
        if (!hasRule) {
            Utils::toast(kNoRuleMessage);
            close();
            co_return;
        }
        co_await book_.initChapter();
        throwIfCancelled(cancel);
        book_.markUpdateSeen();
        if (book_.chaptersCount() > 0) {
            // A book that opens on a chapter's first page shows it before the rest of the chapter is laid out.
            // Scrolling needs the whole column.
            std::function<void(Spans)> firstPage;
            // Only at the very start of a chapter is the first page the one to show; a position
            // further on has to be found in the full layout.
            if (!isScrollMode() && book_.durContentIndex() <= kChapterStart) {
                firstPage = [this](const Spans& pages) {
                    // Set before the pages are shown, so that a page key pressed from then on is
                    // remembered rather than lost.
                    firstPageEarly_ = true;
                    show(pages, Landing::storedPosition);
                };
            }
            const Spans spans = co_await typesetter_.loadSpans(book_.durChapterIndex(), {}, firstPage);
            if (spans) show(spans, Landing::storedPosition);
            // Stays false when the chapter gave no content, and a remembered turn is then dropped.
            opened = spans != nullptr;
        }
    } catch (const MissingBookTextError& error) {
        if (cancel.stop_requested()) co_return;
        const QString path = book_.searchItem()->url.value_or(QString());
        // Importing again is offered only while the book's file is still there; otherwise the
        // message names the missing path.
        canImportAgain_ = QFileInfo(path).isFile();
        failure_ = errorText(error) + (canImportAgain_ ? QString() : u"\n原文件已不在: "_s + path);
    } catch (const std::exception& error) {
        if (cancel.stop_requested()) co_return;
        failure_ = Utils::getExceptionMessage(error);
        Utils::toast(failure_);
    }
    // Both flags must be down before the remembered turn: turnPage would only store it again while
    // the page counts as loading.
    firstPageEarly_ = false;
    setLoading(false);
    const std::optional<bool> turn = std::exchange(turnWhenOpened_, std::nullopt);
    if (turn && opened) turnPage(*turn);
}

void NovelPageProvider::retry() {
    if (!isLoading_) detach(doInitProvider());
}

void NovelPageProvider::importAgain() {
    if (!isLoading_ && canImportAgain_) detach(importFromFile());
}

QCoro::Task<> NovelPageProvider::importFromFile() {
    const QPointer alive(this);
    const QString path = book_.searchItem()->url.value_or(QString());
    const RouteArguments arguments = RouteArguments("filePath", path).with("extensionName", QFileInfo(path).suffix());
    co_await navigator().toNamed(u"/localImprotPage"_s, arguments);
    if (!alive) co_return;
    // The import keeps the book's place on the shelf and its reading position, and brings its chapters.
    const std::optional<FavoriteItem> imported = FavoriteManage::isFavorite(*book_.searchItem());
    // Gives up unless the book is on the shelf with its content in the cache, for opening it again
    // would find no more than before.
    if (!imported || !imported->searchItem || !ContentManage::isCacheContent(0, *imported->searchItem)) co_return;
    // The fields are copied into the item that the book already holds, so its reading position
    // stays as it is.
    SearchItem& item = *book_.searchItem();
    item.chapters = imported->searchItem->chapters;
    item.chaptersCount = imported->searchItem->chaptersCount;
    item.cover = imported->searchItem->cover;
    retry();
}

void NovelPageProvider::didChangeAppLifecycleState(Qt::ApplicationState state) {
    // Saved as soon as the application loses the focus, without waiting for the page to close.
    if (state == Qt::ApplicationInactive) book_.saveInBackground();
    wakeLock_.setEnabled(state != Qt::ApplicationSuspended && Profile::instance().novelKeepOn());
}

void NovelPageProvider::onBack() {
    // Each press undoes one thing, from the top: the drawer, the menu, the selection, the
    // selectable text and at last the page itself.
    if (showDrawer_) return setShowDrawer(false);
    if (closeMenu() || selection_.clear()) return;
    selection_.useSelectableText() ? selection_.setUseSelectableText(false) : close();
}

QCoro::Task<> NovelPageProvider::onClose() {
    // The page is still in sight for a moment, but what is saved now is final.
    Profile::instance().disconnect(this);
    qGuiApp->disconnect(this);
    // Set without a signal: the view keeps its look, while loads, taps and turns are refused from
    // here on.
    isLoading_ = true;
    readAloud_.pauseTTS();
    book_.cancelLoads();
    wakeLock_.setEnabled(false);
    // Written before the save below, which is the last one.
    book_.searchItem()->lastReadTime = nowMilliseconds();
    return book_.saveStatusInfo();
}

// Chapters

QCoro::Task<bool> NovelPageProvider::loadChapter(int index, Landing landing) {
    // A second request during a load is dropped, not queued.
    if (isLoading_) co_return false;
    if (!book_.hasChapter(index)) {
        // Scrolling gets no message at either end of the book.
        if (!isScrollMode()) Utils::toast(index < 0 ? u"没有上一章了"_s : u"没有下一章了"_s);
        co_return false;
    }
    const std::stop_token cancel = book_.cancelToken();
    setLoading(true);
    Spans spans;
    // Used when the chapter has no content and, in the page modes, for errors too; scrolling tells
    // the error itself.
    QString failure = u"加载章节失败：%1"_s.arg(index);
    try {
        spans = co_await typesetter_.loadSpans(index);
    } catch (const std::exception& error) {
        // isLoading_ is left alone here: both closing and a change of source set it themselves,
        // and clearing it would let new loads in.
        if (cancel.stop_requested()) co_return false;
        if (isScrollMode()) failure = u"加载"_s + Utils::getExceptionMessage(error);
    }
    spans ? show(spans, landing) : Utils::toast(failure);
    setLoading(false);
    co_return spans != nullptr;
}

void NovelPageProvider::show(const Spans& spans, Landing landing) {
    const int index = spans->text.index;
    std::optional<TextPosition> place;
    // A chapter other than the book's current one has no stored position to return to, so it opens
    // at its start whatever the landing, unless its last page is asked for. The position is stored
    // before updateSpans, which reads it when no place is given.
    if (landing == Landing::start || landing == Landing::lastPage || index != book_.durChapterIndex()) {
        book_.updateSearchItem(index, landing == Landing::lastPage ? kLastPage : kChapterStart);
    } else if (landing == Landing::samePlace && flow_->spans() && flow_->spans()->text.index == index) {
        place = flow_->place();
    }
    ReadingFlow* const wanted = isScrollMode() ? static_cast<ReadingFlow*>(&scrollFlow_) : &pageFlow_;
    // The place was read above while the old flow still held its chapter. flow_ already points to
    // the new flow when the old one is cleared.
    if (flow_ != wanted) std::exchange(flow_, wanted)->clear();
    flow_->updateSpans(spans, place);
    // Ends the loop in repaginate, unless another change marks the layout stale again.
    staleLayout_ = false;
    emit stateChanged();
}

void NovelPageProvider::showPlace(TextPosition place) {
    if (spans()) flow_->updateSpans(spans(), place);
}

QCoro::Task<> NovelPageProvider::refreshCurrent() {
    setShowMenu(false);
    // A local book has no site to load from, so only its layout is renewed.
    if (book_.searchItem()->isLocalBook()) co_return refreshContent();
    if (!spans()) co_return retry();
    const std::stop_token cancel = book_.cancelToken();
    // Remembered before the wait, in which the user may move on to another chapter. The stored
    // copy is cleared first, or the load could return it again.
    const int index = book_.durChapterIndex();
    co_await ContentManage::clearContent(*book_.searchItem());
    if (!cancel.stop_requested()) co_await loadChapter(index, Landing::storedPosition);
}

QCoro::Task<> NovelPageProvider::refreshChapters() {
    const std::stop_token cancel = book_.cancelToken();
    const WaitDialog wait(navigator());
    const int before = book_.chaptersCount();
    const bool fetched = co_await book_.initChapter(true);
    if (!fetched) co_return;
    const int added = book_.chaptersCount() - before;
    // A negative number brings its own sign, so three chapters more read +3 and two fewer -2.
    Utils::toast(u"刷新成功（%1%2 ）"_s.arg(added >= 0 ? u"+"_s : QString()).arg(added));
    // The neighbours, and even the current chapter, may be others now.
    if (book_.chaptersCount() > 0) detach(loadChapter(book_.durChapterIndex(), Landing::samePlace));
}

QCoro::Task<> NovelPageProvider::showSwitchRulePage() {
    setShowMenu(false);
    const std::stop_token cancel = book_.cancelToken();
    const SourceChange change = co_await changeSourceOf(navigator(), book_.searchItem(), cancel);
    if (cancel.stop_requested() || change.outcome != SourceChange::done) co_return;
    // The order matters: loads of the old source stop first, clearing the flow takes the old text
    // away, and doInitProvider then takes a token that is not yet cancelled.
    book_.cancelLoads();
    flow_->clear();
    detach(doInitProvider());
}

void NovelPageProvider::noteChapterEntered() {
    // By now a chapter that was left has gone, with its layout and the pages painted of it. Not at the opening,
    // where it would only hold up the first pagination.
    const int left = std::exchange(enteredChapter_, durChapterIndex());
    if (left != enteredChapter_ && spans()) releaseFreedMemoryThere();
}

// Layout

void NovelPageProvider::setViewSize(QSizeF size) {
    // An empty size, as a view can have before it is laid out, would leave no room for text and is
    // ignored.
    if (size.isEmpty() || !typesetter_.setViewSize(size)) return;
    pageTurner_.setViewSize(size);
    emit viewSizeChanged();
    layOutAgain();
}

void NovelPageProvider::followProfile() {
    wakeLock_.setEnabled(Profile::instance().novelKeepOn());
    systemInfo_.setRunning(Profile::instance().novelShowSystemInfo());
    if (typesetter_.didUpdateReadSetting()) layOutAgain();
}

void NovelPageProvider::refreshContent() {
    // Nothing is laid out here; raising the number in the profile is all this does.
    Profile::instance().setNovelContentRefresh(Profile::instance().novelContentRefresh() + 1);
}

QCoro::Task<> NovelPageProvider::showContentFilters(std::optional<QString> text) {
    const RouteArguments arguments("filter", std::move(text));
    co_await navigator().toNamed(u"/novelContentFilterView"_s, arguments);
    refreshContent();
}

void NovelPageProvider::layOutAgain() {
    // Several changes in a row only set the flag again; the task already running sees it and lays
    // out once more, so two never compete.
    staleLayout_ = true;
    if (!repaginating_) detach(repaginate());
}

QCoro::Task<> NovelPageProvider::repaginate() {
    const QPointer alive(this);
    repaginating_ = true;
    const auto finished = qScopeGuard([alive] {
        if (alive) alive->repaginating_ = false;
    });
    // The user can leave the chapter while it is being laid out.
    while (staleLayout_ && spans()) {
        Spans shown = spans();
        // The page modes show the pages up to the place first; scrolling needs the whole column.
        std::optional<TextPosition> place;
        // Read only from the page flow in a page mode. On a change from scrolling there is no
        // early display, and show takes the place over at the end.
        if (!isScrollMode() && flow_ == &pageFlow_) place = flow_->place();
        // Unless the user has turned the page meanwhile.
        const std::function<void(Spans)> showEarly = [this, &shown, place](const Spans& early) {
            // The early pages become the chapter to compare with, or the full layout would later
            // be taken for one that the user has left.
            if (spans() == shown && flow_->place() == place) show(shown = early, Landing::samePlace);
        };
        const Spans fresh = co_await typesetter_.buildSpans(shown->text, place, showEarly);
        // If the user went to another chapter meanwhile, this result is dropped, and the loop lays
        // out the new one if it is still stale.
        if (spans() == shown) show(fresh, Landing::samePlace);
    }
}

// Taps, keys and the bars

void NovelPageProvider::tap(QPointF position) {
    // A tap during a scroll does nothing, so that one meant to hold the text does not open the
    // menu. Likewise a tap that clears a selection does no more than that.
    if (isLoading_ || scrollFlow_.isScrolling()) return;
    if (selection_.clear()) return;
    const OperationType operation = operationAt(Profile::instance().novelAreaTap(), position, viewSize());
    if (operation == OperationType::menu) return setShowMenu(!showMenu_);
    // Whatever is neither the menu, none nor next turns back.
    if (operation != OperationType::none) turnPage(operation == OperationType::next);
}

bool NovelPageProvider::pressKey(int key, int modifiers) {
    // The selection gets the key first, then the desktop keys, and the reader's own keys last. The
    // result tells whether the key was used up.
    if (!showDrawer_ && selection_.pressKey(QKeyCombination::fromCombined(key | modifiers))) return true;
    if (pressDesktopKey(key)) return true;
    const auto pressed = getRawKey(rawKeyEvent(key, Qt::KeyboardModifiers(modifiers)));
    if (!pressed || showDrawer_) return false;
    using enum RawKeyboardKey;
    switch (*pressed) {
    case left:
    case top:
    case right:
    case bottom:
        // With the menu open the arrows do nothing here, yet still count as used.
        if (!showMenu_) turnPage(pressed == right || pressed == bottom);
        return true;
    case dec:
    case inc: chooseChapter(durChapterIndex() + (pressed == inc ? 1 : -1)); return true;
    case enter:
    case space:
        if (!isLoading_) setShowMenu(!showMenu_);
        return true;
    default: return false;
    }
}

bool NovelPageProvider::pressDesktopKey(int key) {
    const bool turns = key == Qt::Key_PageDown || key == Qt::Key_PageUp;
    if ((!turns && key != Qt::Key_Home && key != Qt::Key_End) || showDrawer_) return false;
    // Keys that cannot act now are used up all the same. While the book opens, Page Up and Page
    // Down pass once the first page is in sight, for turnPage remembers them; Home and End do not.
    if (showMenu_ || (isLoading_ && !(turns && firstPageEarly_))) return true;
    if (turns) {
        turnPage(key == Qt::Key_PageDown);
    } else if (spans()) {
        flow_->goToChapterEdge(key == Qt::Key_End);
    }
    return true;
}

void NovelPageProvider::turnPage(bool forward) {
    if (isLoading_) {
        // The page in sight is the book's first, and the turn waits for the rest of its chapter.
        if (firstPageEarly_) turnWhenOpened_ = forward;
        return;
    }
    setShowMenu(false);
    if (book_.chaptersCount() == 0) return;
    forward ? flow_->tapNextPage() : flow_->tapLastPage();
}

void NovelPageProvider::chooseChapter(int index) {
    setShowDrawer(false);
    detach(switchChapter(index));
}

void NovelPageProvider::seekPage(double index) {
    // The page comes as a fraction, and 2.6 leads to page index 3.
    isScrollMode() ? Utils::toast(u"暂不支持调节进度"_s) : pageFlow_.setCurrentPage(qRound(index));
}

void NovelPageProvider::showSetting() {
    setShowMenu(false);
    navigator().push(std::make_unique<ReaderSettingsController>(navigator()));
}

void NovelPageProvider::editTapZones() {
    navigator().push(std::make_unique<NovelAreaSetting>(navigator()));
}

void NovelPageProvider::copyChapterUrl() const {
    // An imported book's chapters have no address of their own; where it came from is its file.
    const SearchItem& item = *book_.searchItem();
    // For an imported book the item's url is the path of its file.
    if (item.isLocalBook()) {
        QGuiApplication::clipboard()->setText(item.url.value_or(QString()));
        return Utils::toast(u"已复制书籍文件的路径"_s);
    }
    QGuiApplication::clipboard()->setText(book_.chapterAddress(durChapterIndex()));
    Utils::toast(u"已复制"_s);
}

}  // namespace qoru
