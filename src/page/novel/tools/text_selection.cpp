/*
 * Keeps a selection as two text positions, `anchor_` and `cursor_`, and derives the boxes and the
 * toolbar's place from them when the drag or the pages move. `dragStart` binds `geometry_` to one
 * chapter, `dragUpdate` moves the cursor, and `dragEnd` keeps the selection or drops an empty one.
 * The other methods rely on `geometry_` being set only during a drag or selection, and `clear` is
 * the one place that takes it away.
 */
#include "page/novel/tools/text_selection.h"

#include <algorithm>

#include "database/profile.h"
#include "page/novel/novel_page_provider.h"
#include "platform/desktop.h"
#include "utils/utils.h"

namespace qoru {
namespace {

QCoro::Task<> tellWhenAdded(QCoro::Task<bool> adding) {
    const bool added = co_await adding;
    if (added) Utils::toast(u"添加书签成功"_s);
}

// Zero within the page. For one from 100 to 900, a `y` of 950 gives 50.
double distanceTo(const PlacedPage& placed, double y) {
    const double top = placed.origin.y();
    return std::abs(y - std::clamp(y, top, top + placed.page.spans->pages[placed.page.index].height));
}

}  // namespace

TextSelection::TextSelection(NovelPageProvider& reader) : reader_(reader) {
    connect(reader.scrollFlow(), &ScrollFlow::moved, this, &TextSelection::refresh);
    connect(reader.pageFlow(), &PageFlow::changed, this, [this] {
        refresh();
        // A page turn that leaves nothing of the selection in view ends it, but a drag may have no
        // boxes yet.
        if (boxes_.isEmpty() && !dragging_) clear();
    });
}

void TextSelection::setUseSelectableText(bool on) {
    if (std::exchange(useSelectableText_, on) == on) return;
    clear();
    reader_.setShowMenu(false);
    emit modeChanged();
}

void TextSelection::longPress() {
    if (Profile::instance().novelLongCopyMode() && reader_.spans()) setUseSelectableText(true);
}

bool TextSelection::clear() {
    if (!geometry_) return false;
    geometry_.reset();
    dragging_ = false;
    boxes_.clear();
    toolbarAnchor_ = {};
    emit changed();
    return true;
}

void TextSelection::refresh() {
    if (!geometry_) return;
    const std::vector<PlacedPage> pages = reader_.flow().placedPages();
    // Without a placed page of the chapter there is nothing to measure the selection against.
    if (std::ranges::none_of(pages,
                             [this](const PlacedPage& placed) { return placed.page.spans == geometry_->spans(); })) {
        clear();
        return;
    }
    boxes_ = geometry_->boxesOf(pages, range());
    toolbarAnchor_ = {};
    for (const QRectF& box : std::as_const(boxes_)) {
        // Boxes outside the text area do not widen the anchor, so it stays empty when the
        // selection has scrolled away.
        if (!dragging_ && box.intersects(geometry_->spans()->textArea)) toolbarAnchor_ |= box;
    }
    emit changed();
}

void TextSelection::dragStart(QPointF point) {
    clear();
    reader_.setShowMenu(false);
    const std::vector<PlacedPage> pages = reader_.flow().placedPages();
    if (pages.empty()) return;
    // The page nearest in height decides which chapter the drag selects from.
    const auto nearest = std::ranges::min(pages, {}, [point](const PlacedPage& p) { return distanceTo(p, point.y()); });
    const auto position = geometry_.emplace(nearest.page.spans).positionAt(pages, point);
    anchor_ = cursor_ = position.value_or(TextPosition());
    dragging_ = true;
    if (!position) clear();
}

void TextSelection::dragUpdate(QPointF point) {
    if (!dragging_) return;
    // Text that has scrolled out of sight is not reached by dragging beyond the edge.
    const QRectF area = geometry_->spans()->textArea;
    point.setY(std::clamp(point.y(), area.top(), area.bottom()));
    // Where no position is found the cursor stays, and the boxes are worked out anew only when it
    // moves to another gap.
    const TextPosition position = geometry_->positionAt(reader_.flow().placedPages(), point).value_or(cursor_);
    if (std::exchange(cursor_, position) != position) refresh();
}

void TextSelection::dragEnd() {
    // Reset before `refresh`, which gives no toolbar anchor during a drag.
    dragging_ = false;
    selectedText().isEmpty() ? void(clear()) : refresh();
}

void TextSelection::selectAll() {
    if (!geometry_ && !reader_.spans()) return;
    if (!geometry_) geometry_.emplace(reader_.spans());
    const std::vector<PageLayout>& pages = geometry_->spans()->pages;
    const bool scrolls = reader_.content() == NovelPageProvider::Scroll;
    // `currentPage` counts from 1, the list from 0.
    const PageLayout& first = scrolls ? pages.front() : pages[reader_.pageFlow()->currentPage() - 1];
    const TextRange all = TextRange::between(first.lines.front(), (scrolls ? pages.back() : first).lines.back());
    anchor_ = all.start;
    cursor_ = all.end;
    // Ends as a drag does, so a page that holds only pictures leaves no selection.
    dragEnd();
}

bool TextSelection::pressKey(QKeyCombination keys) {
    const bool copies = keys == (Qt::ControlModifier | Qt::Key_C);
    if (!useSelectableText_ || (!copies && keys != (Qt::ControlModifier | Qt::Key_A))) return false;
    copies ? copy() : selectAll();
    return true;
}

QString TextSelection::takeText() {
    // Read first, since `clear` drops the geometry that the text comes from.
    QString text = selectedText();
    clear();
    return text;
}

void TextSelection::copy() {
    if (const QString text = takeText(); !text.isEmpty()) setClipboardText(text);
}

void TextSelection::doAddContentFilters() {
    if (const QString text = takeText(); !text.isEmpty()) detach(reader_.showContentFilters(text));
}

void TextSelection::doAddBookmark() {
    if (const QString text = takeText(); !text.isEmpty())
        detach(tellWhenAdded(reader_.bookmarks()->addTextBookmark(text)));
}

void TextSelection::doTTS() {
    if (const QString text = takeText(); !text.isEmpty()) reader_.readAloud()->tts(text);
}

}  // namespace qoru
