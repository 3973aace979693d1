/*
 * Lists the bookmarks of the open book, adds and removes them, and jumps to their places. A
 * bookmark records a chapter and a page, and where possible also a paragraph and an offset. goTo
 * prefers the text position, because it holds when the layout changes, and falls back to the page.
 * Adding and deleting do not touch the list here; it is read again when the watched collection
 * changes.
 */
#include "page/novel/tools/bookmarks.h"

#include <algorithm>

#include "database/book_mark_data_item_manage.h"
#include "database/chapter_moves.h"
#include "page/novel/novel_page_provider.h"
#include "utils/log.h"
#include "utils/utils.h"
#include "widget/dialogs.h"

namespace qoru {
namespace {

// Takes copies, since addTextBookmark returns this task without awaiting it and its local bookmark
// is gone by then. Failures end in a toast and false, so callers need no handler.
QCoro::Task<bool> store(SearchItem book, BookMarkItem bookmark) {
    try {
        const bool added = co_await BookMarkDataItemManage::add(book, bookmark);
        if (!added) Utils::toast(u"同名的书签已经存在"_s);
        co_return added;
    } catch (const std::exception& error) {
        Utils::toast(Utils::getExceptionMessage(error));
        co_return false;
    }
}

/// The bookmark's text in the chapter as it is laid out now, if it has one there.
std::optional<TextPosition> textOf(const BookMarkItem& bookmark, const ChapterLayout& chapter) {
    if (!bookmark.paragraph || *bookmark.paragraph < 0 || *bookmark.paragraph >= chapter.paragraphs.size()) {
        return std::nullopt;
    }
    const int paragraph = int(*bookmark.paragraph);
    const qint64 length = chapter.paragraphs[paragraph].size();
    // The paragraph may be shorter now: offset 80 in a paragraph of 50 characters becomes 50, its
    // end.
    return TextPosition{paragraph, int(std::clamp<qint64>(bookmark.offset.value_or(0), 0, length))};
}

bool checkName(const QString& name) {
    if (name.isEmpty()) Utils::toast(u"请输入书签名称"_s);
    return !name.isEmpty();
}

}  // namespace

Bookmarks::Bookmarks(NovelPageProvider& reader)
    : reader_(reader),
      items_({
          {"desc", [](const BookMarkItem& item) { return item.desc.value_or(QString()); }},
          {"name", [](const BookMarkItem& item) { return item.text.value_or(QString()); }},
      }) {
    BookMarkDataItemManage::collection().watch(this, [this] { getBookmarkList(); });
    // A change of source makes it another book.
    connect(&reader.book(), &OpenBook::chaptersChanged, this, &Bookmarks::getBookmarkList);
}

void Bookmarks::getBookmarkList() {
    try {
        const auto record = BookMarkDataItemManage::getSync(bookmarksIdOf(*reader_.book().searchItem()));
        // A book without a record has an empty list, whereas a failed read leaves the shown list
        // as it was.
        const QList<BookMarkItem> items = record ? record->items : QList<BookMarkItem>();
        items_.update({items.begin(), items.end()});
    } catch (const std::exception& error) {
        logLine(errorText(error));
    }
}

BookMarkItem Bookmarks::placeShown() const {
    const bool scrolls = reader_.content() == NovelPageProvider::Scroll;
    // Scrolling stores its position within the chapter, at most kWholeChapter. Paging stores one
    // less than the current page: 3 gives 2, and 0 stays 0.
    const qint64 page = scrolls ? std::min(reader_.book().durContentIndex(), kWholeChapter)
                                : std::max(0, reader_.pageFlow()->currentPage() - 1);
    BookMarkItem bookmark{.chapterIndex = reader_.durChapterIndex(), .page = page, .desc = reader_.durChapter()};
    // The page is only where the text was in that layout.
    if (reader_.spans() && reader_.spans()->text.index == reader_.durChapterIndex()) {
        // Reached only if the laid-out text belongs to the current chapter. Otherwise the position
        // would point into another chapter's text, and the bookmark keeps just its page.
        const TextPosition place = reader_.flow().place();
        bookmark.paragraph = place.paragraph;
        bookmark.offset = place.offset;
    }
    return bookmark;
}

QCoro::Task<> Bookmarks::askAndAdd() {
    // Read-aloud may move on while the name is typed.
    const SearchItem book = *reader_.book().searchItem();
    BookMarkItem bookmark = placeShown();
    auto asking = Dialogs::showHintDialog(reader_.navigator(), book.durChapter, u"输入书签名称"_s, checkName);
    bookmark.text = co_await asking;
    // Without a name nothing is stored.
    if (bookmark.text) co_await store(book, bookmark);
}

QCoro::Task<bool> Bookmarks::addTextBookmark(const QString& text) const {
    BookMarkItem bookmark = placeShown();
    bookmark.text = text;
    return store(*reader_.book().searchItem(), bookmark);
}

void Bookmarks::deleteBookmark(const QString& text) const {
    detach(BookMarkDataItemManage::removeNamed(*reader_.book().searchItem(), text));
}

void Bookmarks::open(int row) {
    // goTo takes a copy, because the list may be replaced while the chapter loads.
    if (const BookMarkItem* const bookmark = items_.at(row)) detach(goTo(*bookmark));
}

QCoro::Task<> Bookmarks::goTo(BookMarkItem bookmark) {
    OpenBook& book = reader_.book();
    // Taken before the wait, so that a stop requested during the switch is seen after it.
    const std::stop_token cancel = book.cancelToken();
    reader_.setShowDrawer(false);
    // The clamp below needs at least one chapter; with none, its upper bound would be -1, under
    // the lower one.
    if (book.chaptersCount() == 0) co_return;

    const qint64 wanted = bookmark.chapterIndex.value_or(0);
    // The book may have fewer chapters now. With 10 chapters, a bookmark in chapter index 12 leads
    // to 9.
    const int chapter = int(std::clamp<qint64>(wanted, 0, book.chaptersCount() - 1));
    const bool switched = co_await reader_.switchChapter(chapter);
    if (!switched || cancel.stop_requested()) co_return;
    // After clamping to another chapter, the paragraph would mean nothing there.
    if (wanted == chapter) {
        if (const auto place = textOf(bookmark, *reader_.spans())) {
            reader_.showPlace(*place);
            co_return;
        }
    }

    // A bookmark past the last chapter goes to that chapter's end; otherwise the stored page is
    // kept within the range.
    const qint64 page =
        wanted > chapter ? kWholeChapter : std::clamp<qint64>(bookmark.page.value_or(0), 0, kWholeChapter);
    if (reader_.content() == NovelPageProvider::Scroll) {
        // Comes before updateSpans, which is given no text position here.
        book.setContentIndex(page);
        reader_.scrollFlow()->updateSpans(reader_.spans(), std::nullopt);
    } else {
        reader_.pageFlow()->setCurrentPage(int(page));
    }
}

}  // namespace qoru
