#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "page/novel/model/page_ref.h"

namespace qoru {

/// A way through the book, page by page or by scrolling. It keeps the book's position where the user is.
class ReadingFlow : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

public:
    /// The current chapter; null while the flow shows none.
    virtual Spans spans() const = 0;

    /// Replaces all it holds by the book's current chapter, shown at `place` or else at the stored position.
    virtual void updateSpans(Spans spans, std::optional<TextPosition> place) = 0;
    virtual void clear() = 0;

    /// Where the text in sight begins. It stays the place given to updateSpans until the user moves, so
    /// that laying out again and again does not drift.
    virtual TextPosition place() const = 0;

    /// The pages in sight, and perhaps some near them.
    virtual std::vector<PlacedPage> placedPages() const = 0;

    virtual void tapNextPage() = 0;
    virtual void tapLastPage() = 0;

    /// The current chapter's first page or its top; with `end`, its last page or the end of its text.
    virtual void goToChapterEdge(bool end) = 0;

    /// Turns to the page where a paragraph of the chapter begins, or scrolls it to the top of the view unless
    /// it is wholly in sight. Nothing when the flow does not hold that chapter.
    virtual void reveal(int chapter, int paragraph) = 0;
};

}  // namespace qoru
