#pragma once

#include <optional>

#include "page/novel/model/chapter_select_model.h"
#include "page/novel/model/scroll_flow.h"
#include "page/novel/tools/book_caching.h"
#include "page/novel/tools/bookmarks.h"
#include "page/novel/tools/read_aloud.h"
#include "page/novel/tools/text_selection.h"
#include "page/novel/view/page_turner.h"
#include "platform/wake_lock.h"
#include "widget/page_controller.h"
#include "widget/route_arguments.h"
#include "widget/system_info_controller.h"

namespace qoru {

/// The novel reader: the controller of the route "/novel", whose argument is "searchItem".
///
/// It opens the book, brings chapters to the flow of the page mode in force, and answers taps, keys and the
/// bars. The book, the pagination, the two flows, the turning of pages and the tools are each a class of their own.
class NovelPageProvider : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(Content content READ content NOTIFY stateChanged)
    /// While it is set, taps and keys do nothing but leave.
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    /// Why the book could not be opened; empty while nothing failed.
    Q_PROPERTY(QString failure READ failure NOTIFY stateChanged)
    /// The library lacks the text of this imported book, and its file is still there to import again.
    Q_PROPERTY(bool canImportAgain READ canImportAgain NOTIFY stateChanged)
    Q_PROPERTY(bool showMenu READ showMenu WRITE setShowMenu NOTIFY showMenuChanged)
    Q_PROPERTY(bool showDrawer READ showDrawer WRITE setShowDrawer NOTIFY showDrawerChanged)
    Q_PROPERTY(DrawerTab drawerTab MEMBER drawerTab_ NOTIFY drawerTabChanged)
    Q_PROPERTY(QSizeF viewSize READ viewSize WRITE setViewSize NOTIFY viewSizeChanged)
    Q_PROPERTY(QString bookName READ bookName NOTIFY chaptersChanged)
    Q_PROPERTY(QString authors READ authors NOTIFY chaptersChanged)
    Q_PROPERTY(QString durChapter READ durChapter NOTIFY chaptersChanged)
    Q_PROPERTY(int durChapterIndex READ durChapterIndex NOTIFY chaptersChanged)
    Q_PROPERTY(QAbstractListModel* chapters READ chapters CONSTANT)
    Q_PROPERTY(qoru::PageFlow* pageFlow READ pageFlow CONSTANT)
    Q_PROPERTY(qoru::ScrollFlow* scrollFlow READ scrollFlow CONSTANT)
    Q_PROPERTY(qoru::PageTurner* pageTurner READ pageTurner CONSTANT)
    Q_PROPERTY(qoru::ReadAloud* readAloud READ readAloud CONSTANT)
    Q_PROPERTY(qoru::Bookmarks* bookmarks READ bookmarks CONSTANT)
    Q_PROPERTY(qoru::BookCaching* caching READ caching CONSTANT)
    Q_PROPERTY(qoru::TextSelection* selection READ selection CONSTANT)
    Q_PROPERTY(qoru::SystemInfoController* systemInfo READ systemInfo CONSTANT)

public:
    /// What fills the page.
    enum Content { Opening, NoChapters, Failed, UnsupportedMode, Pages, Scroll };
    Q_ENUM(Content)

    enum DrawerTab { ChaptersTab, BookmarksTab };
    Q_ENUM(DrawerTab)

    NovelPageProvider(Navigator& navigator, const RouteArguments& arguments);

    Content content() const;
    bool isLoading() const { return isLoading_; }
    QString failure() const { return failure_; }
    bool canImportAgain() const { return canImportAgain_; }
    bool showMenu() const { return showMenu_; }
    void setShowMenu(bool show);
    bool showDrawer() const { return showDrawer_; }
    /// Opening the drawer hides the menu.
    void setShowDrawer(bool show);
    QSizeF viewSize() const { return typesetter_.viewSize(); }
    void setViewSize(QSizeF size);

    QString bookName() const { return book_.searchItem()->name.value_or(QString()); }
    QString authors() const;
    QString durChapter() const { return book_.searchItem()->durChapter; }
    int durChapterIndex() const { return book_.durChapterIndex(); }

    OpenBook& book() { return book_; }
    QAbstractListModel* chapters() { return &chapters_; }
    const ReadingFlow& flow() const { return *flow_; }
    PageFlow* pageFlow() { return &pageFlow_; }
    ScrollFlow* scrollFlow() { return &scrollFlow_; }
    PageTurner* pageTurner() { return &pageTurner_; }
    ReadAloud* readAloud() { return &readAloud_; }
    Bookmarks* bookmarks() { return &bookmarks_; }
    BookCaching* caching() { return &caching_; }
    TextSelection* selection() { return &selection_; }
    SystemInfoController* systemInfo() { return &systemInfo_; }

    /// The current chapter's pages; null while there are none.
    Spans spans() const { return flow_->spans(); }

    /// Shows the start of a chapter. False when there is no such chapter, it fails, or another is loading.
    QCoro::Task<bool> switchChapter(int index) { return loadChapter(index, Landing::start); }

    /// Shows that text of the current chapter, in the mode in force, and keeps it in sight through changes
    /// of the layout until the user moves.
    void showPlace(TextPosition place);

    /// Brings the paragraph being read aloud into sight, if the chapter is shown.
    void showVoiceAt(int chapter, int paragraph) { flow_->reveal(chapter, paragraph); }

    /// Lays the chapter out again, with the filters as they are now.
    static void refreshContent();

    /// Opens the filter page, which offers to filter the text if there is one, and applies its changes.
    QCoro::Task<> showContentFilters(std::optional<QString> text);

    // What the views call.
    Q_INVOKABLE void tap(QPointF position);
    /// False for a key that is not the reader's.
    Q_INVOKABLE bool pressKey(int key, int modifiers);
    Q_INVOKABLE void turnPage(bool forward);
    Q_INVOKABLE void openDrawer(qoru::NovelPageProvider::DrawerTab tab);
    Q_INVOKABLE void chooseChapter(int index);
    Q_INVOKABLE void seekPage(double index);
    Q_INVOKABLE void copyChapterUrl() const;
    Q_INVOKABLE void reloadChapter() { detach(refreshCurrent()); }
    Q_INVOKABLE void reloadChapterList() { detach(refreshChapters()); }
    Q_INVOKABLE void changeSource() { detach(showSwitchRulePage()); }
    Q_INVOKABLE void retry();
    /// Opens the import of the book's file; once that has stored the book, it opens again at its place.
    Q_INVOKABLE void importAgain();
    Q_INVOKABLE void showSetting();
    Q_INVOKABLE void editTapZones();
    Q_INVOKABLE void editFilters() { detach(showContentFilters(std::nullopt)); }

    void onInit() override;
    void onBack() override;
    QCoro::Task<> onClose() override;

signals:
    void stateChanged();
    void showMenuChanged();
    void showDrawerChanged();
    void drawerTabChanged();
    void viewSizeChanged();
    void chaptersChanged();

private:
    /// Where a chapter is entered.
    enum class Landing { start, lastPage, storedPosition, samePlace };

    bool isScrollMode() const { return typesetter_.readSetting().pageSwitch == PageSwitch::scroll; }
    void setLoading(bool loading);
    bool closeMenu();
    /// The keys of a desktop's keyboard that the mapping of raw keys leaves out: Page Up and Page Down turn,
    /// Home and End go to the chapter's start and end.
    bool pressDesktopKey(int key);
    void followProfile();
    void didChangeAppLifecycleState(Qt::ApplicationState state);
    void show(const Spans& spans, Landing landing);
    /// Lets the memory that earlier chapters freed be given back to the system: over a long read, the heaps
    /// of the threads that paint and paginate would otherwise keep ever more of it resident.
    void noteChapterEntered();
    void layOutAgain();

    QCoro::Task<> doInitProvider();
    QCoro::Task<> importFromFile();
    QCoro::Task<bool> loadChapter(int index, Landing landing);
    QCoro::Task<> repaginate();
    QCoro::Task<> refreshCurrent();
    QCoro::Task<> refreshChapters();
    QCoro::Task<> showSwitchRulePage();

    OpenBook book_;
    Typesetter typesetter_{book_};
    PageFlow pageFlow_{book_, typesetter_};
    ScrollFlow scrollFlow_{book_, typesetter_};
    ReadingFlow* flow_ = &pageFlow_;
    PageTurner pageTurner_{pageFlow_, [this] { return closeMenu(); }};
    ChapterSelectModel chapters_{book_};
    ReadAloud readAloud_{*this};
    Bookmarks bookmarks_{*this};
    BookCaching caching_{book_};
    TextSelection selection_{*this};
    SystemInfoController systemInfo_;
    WakeLock wakeLock_;
    bool isLoading_ = false;
    bool firstPageEarly_ = false;         ///< A book's first page shows while the rest of its chapter is laid out.
    std::optional<bool> turnWhenOpened_;  ///< Forward or not: a turn asked for meanwhile.
    QString failure_;
    bool canImportAgain_ = false;
    bool showMenu_ = false;
    bool showDrawer_ = false;
    DrawerTab drawerTab_ = ChaptersTab;
    bool staleLayout_ = false;
    bool repaginating_ = false;
    int enteredChapter_ = -1;
};

}  // namespace qoru
