#pragma once

#include "page/novel/model/page_flow.h"

namespace qoru {

/// One of the three page views: what it shows, and where it is in a turn.
class PageSlot : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(qoru::PageRef page READ content NOTIFY pageChanged)
    Q_PROPERTY(QString chapterTitle READ chapterTitle NOTIFY pageChanged)
    Q_PROPERTY(QString pageLabel READ pageLabel NOTIFY pageChanged)
    Q_PROPERTY(bool shown READ isShown NOTIFY poseChanged)
    Q_PROPERTY(bool onTop READ isOnTop NOTIFY poseChanged)
    /// To the right, in page widths.
    Q_PROPERTY(double shift READ shift NOTIFY poseChanged)
    Q_PROPERTY(double opacity READ opacity NOTIFY poseChanged)

public:
    struct Pose {
        bool shown = false;
        bool onTop = false;
        double shift = 0;
        double opacity = 1;

        bool operator==(const Pose&) const = default;
    };

    bool hasPage() const { return page_.has_value(); }
    PageRef content() const { return page_ ? page_->content : PageRef(); }
    QString chapterTitle() const { return page_ ? page_->chapterTitle : QString(); }
    QString pageLabel() const { return page_ ? page_->pageLabel : QString(); }
    bool isShown() const { return pose_.shown; }
    bool isOnTop() const { return pose_.onTop; }
    double shift() const { return pose_.shift; }
    double opacity() const { return pose_.opacity; }

    void setPage(const std::optional<PageFlow::Page>& page);
    /// A slot without a page is never shown.
    void setPose(Pose pose);

signals:
    void pageChanged();
    void poseChanged();

private:
    std::optional<PageFlow::Page> page_;
    Pose pose_;
};

}  // namespace qoru
