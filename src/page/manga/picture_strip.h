#pragma once

#include <QObject>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace qoru {

/// Where a chapter's pictures stand when they are stacked for scrolling, and which of them is being read.
///
/// A picture's height is a guess until it has loaded. When it changes, the picture being read keeps its
/// coordinates and the strip's ends move instead, so nothing jumps and no drag or flick is disturbed.
class PictureStrip : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    /// The strip's ends, of either sign. The footer is part of it.
    Q_PROPERTY(qreal top READ top NOTIFY laidOut)
    Q_PROPERTY(qreal bottom READ bottom NOTIFY laidOut)
    Q_PROPERTY(qreal footerHeight READ footerHeight CONSTANT)

public:
    /// Both ends belong to it; it is empty when `last` is below `first`.
    struct Range {
        int first;
        int last;
    };

    /// Starts over with pictures of unknown shape, and seeks `start`.
    void reset(int count, int start);

    /// The width of the pictures and the height of the view. The reader stays at the same place.
    void setViewSize(QSizeF size);

    /// Brings a picture to the top of the view, and holds it there until the user scrolls.
    void seek(int index);

    Q_INVOKABLE void setNaturalSize(int index, QSize size);

    /// The view's upper edge has moved here.
    Q_INVOKABLE void scrolledTo(qreal offset);

    /// Scrolls by a screenful; false at that end of the strip.
    bool turn(bool forward);

    int current() const { return current_; }
    qreal top() const { return edges_.front(); }
    qreal bottom() const { return edges_.back() + footerHeight(); }
    static qreal footerHeight();
    qreal topOf(int index) const { return edges_[index]; }
    qreal heightOf(int index) const { return edges_[index + 1] - edges_[index]; }

    /// The pictures in sight and those that will be next.
    Range nearby() const;

signals:
    void laidOut();

    /// After every layout and every scroll.
    void changed();

    void jumpRequested(qreal offset);
    void glideRequested(qreal distance);

private:
    int count() const { return int(aspects_.size()); }
    int indexAt(qreal y) const;
    qreal lastOffset() const;

    /// Keeps the top of the current picture, and puts the view's upper edge `depth` below that.
    void layOut(qreal depth);
    qreal depth() const { return offset_ - edges_[current_]; }

    std::vector<qreal> aspects_;   ///< Height over width.
    std::vector<qreal> edges_{0};  ///< The top of each picture, then the bottom of the last.
    QSizeF view_{0, 0};
    qreal offset_ = 0;
    int current_ = 0;
    bool held_ = true;
    bool layingOut_ = false;
};

}  // namespace qoru
