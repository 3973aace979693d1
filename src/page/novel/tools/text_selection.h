#pragma once

#include <QtQml/qqmlregistration.h>

#include "page/novel/tools/selection_geometry.h"
#include "utils/async.h"

namespace qoru {

class NovelPageProvider;

/// Copy mode: the text that a drag has selected, and what can be done with it. A selection stays within the
/// page in the page modes, and within the chapter in scroll mode. Points and boxes are those of the view.
class TextSelection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool useSelectableText READ useSelectableText WRITE setUseSelectableText NOTIFY modeChanged)
    /// The selected part of each line that is in sight or near it.
    Q_PROPERTY(QList<QRectF> boxes READ boxes NOTIFY changed)
    /// Around the boxes in sight; empty while the toolbar is not to be shown.
    Q_PROPERTY(QRectF toolbarAnchor MEMBER toolbarAnchor_ NOTIFY changed)

public:
    explicit TextSelection(NovelPageProvider& reader);

    bool useSelectableText() const { return useSelectableText_; }
    void setUseSelectableText(bool on);
    const QList<QRectF>& boxes() const { return boxes_; }
    QString selectedText() const { return geometry_ ? geometry_->textOf(range()) : QString(); }

    /// Drops the selection; false when there was none.
    bool clear();

    /// The keys that copy and select all; false for any other, and outside copy mode.
    bool pressKey(QKeyCombination keys);

    /// Enters copy mode if the settings allow it.
    Q_INVOKABLE void longPress();

    Q_INVOKABLE void dragStart(QPointF point);
    Q_INVOKABLE void dragUpdate(QPointF point);
    Q_INVOKABLE void dragEnd();

    // The toolbar's entries. All but `selectAll` drop the selection.
    Q_INVOKABLE void copy();
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void doAddContentFilters();
    Q_INVOKABLE void doAddBookmark();
    Q_INVOKABLE void doTTS();

signals:
    void modeChanged();
    void changed();

private:
    TextRange range() const { return {std::min(anchor_, cursor_), std::max(anchor_, cursor_)}; }
    QString takeText();
    void refresh();

    NovelPageProvider& reader_;
    bool useSelectableText_ = false;
    std::optional<SelectionGeometry> geometry_;  ///< While there is a selection, or one is being made.
    TextPosition anchor_;
    TextPosition cursor_;
    bool dragging_ = false;
    QList<QRectF> boxes_;
    QRectF toolbarAnchor_;
};

}  // namespace qoru
