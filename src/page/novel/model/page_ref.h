#pragma once

#include <QObject>
#include <QVariantList>

#include "page/novel/layout/chapter_layout.h"

namespace qoru {

/// One page of a chapter, as views get it. Without `spans` it is a blank page.
struct PageRef {
    Q_GADGET
    Q_PROPERTY(QRectF textArea READ textArea CONSTANT)
    /// Each has a `source`, and a `top` and `height` within the text area.
    Q_PROPERTY(QVariantList pictures READ pictures CONSTANT)

public:
    QRectF textArea() const { return spans ? spans->textArea : QRectF(); }
    QVariantList pictures() const;

    /// Also where one is of a chapter's first pages and the other of the whole of the same pass: they look alike.
    bool operator==(const PageRef& other) const;

    Spans spans;
    int index = 0;
};

/// A page where it lies in the view.
struct PlacedPage {
    PageRef page;
    QPointF origin;  ///< Of its text area.
};

}  // namespace qoru
