/*
 * Shows the QML item list and the option dialogs in a real window and operates them by their
 * visible texts. The list fixture fills a model with generated books, creates the view over the
 * window's blank page and binds the two, so that tests change either model or view properties and
 * look at the result. Positions, row objects and signals then tell whether the layout, scrolling
 * and tapping hold. The dialog test instead checks what is left in storage after a restart.
 */
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

#include "database/app_data_unique_mange.h"
#include "model/options.h"
#include "page/common/item_list_model.h"
#include "page/common/options_dialog.h"
#include "support/books.h"
#include "support/library_fixture.h"
#include "support/page_window.h"
#include "support/sample_art.h"
#include "support/sample_books.h"
#include "widget/navigator_view.h"

namespace qoru {
namespace {

/// An ItemListView of many books over the window's blank page.
class ItemListViewTest : public LibraryTest {
protected:
    // Far more books than fit in the window, so a view that created a row for each would exceed
    // the limit of 40 at once.
    static constexpr int kCount = 2000;

    void SetUp() override {
        LibraryTest::SetUp();
        sample::addPictures(site);
        items.reset(booksFrom(1, kCount));
        QQuickItem* const page = window.window().findChild<NavigatorView*>()->topView();
        QQmlComponent component(qmlEngine(&window.window()));
        component.setData("import Qoru.Common; ItemListView { anchors { fill: parent; topMargin: 48 } }", {});
        // Passing parent and model as initial properties sets them before the component is
        // completed, so its first layout already has a size and rows.
        view.reset(component.createWithInitialProperties(
            {{"parent", QVariant::fromValue(page)}, {"model", QVariant::fromValue(items.model())}}));
    }

    ItemListModel::Items booksFrom(int first, int count) const {
        QList<SearchItem> books;
        for (int number = first; number < first + count; ++number) {
            // The samples repeat after 24 books, but names come from the number and stay distinct.
            // Every third book carries the update mark, 书3 being the first.
            const sample::Book& sample = sample::book(number % 24 + 1);
            SearchItem item = book(number);
            item.cover = site.url(u"/covers/%1.png"_s.arg(sample.id));
            item.author = {sample.author};
            // The unclosed tag must appear as literal text; a label that interpreted markup would
            // swallow it.
            item.description = "<b>" + sample.description;
            item.durChapter = "第2章 夜雨";
            item.durChapterIndex = 1;
            item.lastReadTime = 1;
            item.updateFlag = number % 3 == 0;
            books.append(item);
        }
        return ItemListModel::itemsOf(books);
    }

    // The view uses the window's page and the model, so it goes first, before the base class takes
    // down what it set up.
    void TearDown() override {
        view.reset();
        LibraryTest::TearDown();
    }

    // Counts the child items of the list's content item, which is where the view puts the rows it
    // has created.
    qsizetype createdRows() const {
        return view->property("list")
            .value<QObject*>()
            ->property("contentItem")
            .value<QQuickItem*>()
            ->childItems()
            .size();
    }

    TestSite site;
    ItemListModel items;
    PageWindow window;
    std::unique_ptr<QObject> view;
};

TEST_F(ItemListViewTest, ShowsEveryLayoutWithOnlyTheRowsInView) {
    const QSignalSpy tapped(view.get(), SIGNAL(tapped(int)));
    const QSignalSpy longPressed(view.get(), SIGNAL(longPressed(int)));
    // Columns expected at a width of 1000, indexed by display type. For type 2 the value is 2: 书1
    // and 书2 share a row and 书3 lies below. The loop runs over all display types, so a new one
    // needs an entry here.
    const int columns[] = {1, 1, 2, 3, 4, 2, 5, 4};
    window.resize(1000, 700);
    for (int layout = 0; layout < valueCount(DisplayType()); ++layout) {
        SCOPED_TRACE(layout);
        view->setProperty("displayType", layout);
        const int top = window.centreOf("书1").y();
        EXPECT_EQ(window.centreOf(u"书%1"_s.arg(columns[layout])).y(), top);
        EXPECT_GT(window.centreOf(u"书%1"_s.arg(columns[layout] + 1)).y(), top);
        EXPECT_LT(createdRows(), 40);

        window.click("书2");
        window.rightClick("书1");
        // The spies live across the loop, so their counts grow by one for each layout. Rows are
        // zero-based: 书2 reports 1 and 书1 reports 0.
        ASSERT_EQ(tapped.size(), layout + 1);
        ASSERT_EQ(longPressed.size(), layout + 1);
        EXPECT_EQ(tapped.last()[0], 1);
        EXPECT_EQ(longPressed.last()[0], 0);
    }
}

TEST_F(ItemListViewTest, KeepsItsPlaceWhenItemsAreAppendedOrReadAgain) {
    for (const DisplayType layout : {DisplayType::list, DisplayType::gridAuto}) {
        items.reset(booksFrom(1, 60));
        view->setProperty("displayType", int(layout));
        window.settle();
        window.wheel(12);
        ASSERT_TRUE(window.seesNo("书1"));
        window.settle();
        // Takes the third visible book text after scrolling, a row away from the upper edge whose
        // name and place can be followed.
        const QString name = window.texts().filter("书").value(2);
        // QPointer turns null when its object is destroyed, so the later comparison proves that
        // the very same row survived, not just one with an equal name.
        const QPointer row = &window.find(name);
        const QPoint place = window.centreOf(name);

        // The list grows from 60 to 80 items and then shrinks to 70. Neither change touches the
        // rows in view, so nothing may move.
        items.append(booksFrom(61, 20));
        items.update(booksFrom(1, 70));
        EXPECT_EQ(window.centreOf(name), place);
        EXPECT_EQ(&window.find(name), row);

        // A reset stands for a new list, so here the view must return to the top and show its
        // first book.
        items.reset(booksFrom(101, 60));
        EXPECT_TRUE(window.sees("书101"));
    }
}

TEST_F(ItemListViewTest, ShowsTheProgressAndTheSelectionOfFavorites) {
    view->setProperty("siteNameVisible", true);
    EXPECT_TRUE(window.seesPart("<b>一个"));
    EXPECT_TRUE(window.sees("站"));
    window.screenshots("items-sites");
    // Only the update check of the shelf keeps the mark true; elsewhere it would be a stale copy's.
    for (const DisplayType layout : {DisplayType::list, DisplayType::list2, DisplayType::grid2}) {
        view->setProperty("displayType", int(layout));
        EXPECT_TRUE(window.seesNo("更新")) << int(layout);
    }
    view->setProperty("displayType", int(DisplayType::list));

    items.setSelection([](const SearchItem& item) { return item.name == "书2"; });
    items.refresh();
    view->setProperty("siteNameVisible", false);
    view->setProperty("isFavorite", true);
    view->setProperty("selecting", true);
    // 书3 has the update mark, so its latest chapter is prefixed with 新.
    EXPECT_TRUE(window.sees("新·第3章 山雨欲来"));
    for (const DisplayType layout : {DisplayType::list, DisplayType::list2, DisplayType::grid2}) {
        view->setProperty("displayType", int(layout));
        // The stored index 1 is shown as the second of three chapters.
        EXPECT_TRUE(window.sees("2章/3章"));
        EXPECT_TRUE(window.sees("更新"));
        window.screenshots(u"items-favorite-%1"_s.arg(int(layout)));
    }
}

using OptionsDialogTest = LibraryTest;

TEST_F(OptionsDialogTest, StoresEachChoiceAtOnce) {
    // Starts from a value other than the one expected, so the 2 read at the end must come from
    // choosing 精确.
    AppDataUniqueMange::appDataUnique().searchFilter = 9;
    PageWindow window;
    window.navigator.push(std::make_unique<SearchOptionPage>(window.navigator));
    window.screenshots("search-options");
    window.click("默认");
    window.click("精确");
    window.click("显示类型");
    window.screenshots("search-options-sheet");
    // Leaves the sheet without a choice, which is why searchDisplayType is still 0 at the end.
    window.click("返回");
    window.click("搜索类型");
    window.click("文字");
    EXPECT_TRUE(window.seesNo("全部"));
    window.press(Qt::Key_Escape);

    window.navigator.push(std::make_unique<DialogLayoutManage>(window.navigator));
    window.click("显示类型");
    window.click("网格自适应-宽图");
    window.click("排序方式");
    window.click("加入时间");
    EXPECT_TRUE(window.seesNo("最后阅读"));

    // Restarting before the comparison means the values must have reached storage, since no step
    // above confirms or saves them.
    restart();
    const AppDataUnique& stored = AppDataUniqueMange::appDataUnique();
    EXPECT_EQ(std::tuple(stored.sourceType, stored.searchFilter, stored.searchDisplayType), std::tuple(5, 2, 0));
    EXPECT_EQ(std::tuple(stored.favoriteDisplayType, stored.favoriteOrder), std::tuple(7, 2));
}

}  // namespace
}  // namespace qoru
