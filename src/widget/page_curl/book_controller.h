#pragma once

#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

#include "widget/page_curl/paper_point.h"

namespace qoru {

/// Moves the corner of a PageCurl's sheet, by a drag or on request. It knows nothing of the pages, and
/// needs no window. While the sheet moves by itself, drags and requests are ignored.
class BookController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    /// Which of the caller's pages is curled. The one after it lies beneath.
    enum class Sheet { none, upPage, currentPage };

    BookController();

    /// Ends a running turn.
    void setPageSize(QSizeF size);

    Sheet sheet() const;
    const PaperPoint& paperPoint() const { return paperPoint_; }

    /// These show a turn that the caller has made already.
    void next();
    void last();

    void dragStart(QPointF position);
    void dragUpdate(QPointF position);
    void dragEnd();

    /// Lays the sheet flat at once, and reports no turn.
    void stop();

signals:
    void changed();

    /// A drag has turned the sheet. The caller moves its pages, without another animation.
    void turnedForward();
    void turnedBack();

private:
    enum class Mode { idle, dragRight, dragLeft, turnBack, turnForward };

    bool isAnimating() const { return animation_.state() == QAbstractAnimation::Running; }
    void turn(Mode mode, double startX);
    void release(bool away);
    void moveCorner(QPointF point);
    void finish();

    QSizeF size_;
    QSizeF curlSize_;  ///< Of height 0 while the top corner is lifted.
    Mode mode_ = Mode::idle;
    std::optional<QPointF> downPos_;
    QPointF corner_;
    bool isNext_ = false;  ///< The sheet flies off to the left, not back into its corner.
    PaperPoint paperPoint_;
    QVariantAnimation animation_;
};

}  // namespace qoru
