#pragma once

#include <QtQml/qqmlregistration.h>

#include "page/novel/model/open_book.h"

namespace qoru {

struct ChapterCachedEvent;

/// The drawer's side of whole-book caching and of the export.
class BookCaching : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool isCaching READ isCaching NOTIFY changed)

public:
    explicit BookCaching(const OpenBook& book);

    /// Also when an earlier page started the run.
    bool isCaching() const;

    /// Starts or stops the caching. A toast tells how it ended, if this page is still open then.
    Q_INVOKABLE void toggle();
    Q_INVOKABLE void exportAutoCache() const;

signals:
    void changed();

private:
    void follow(const ChapterCachedEvent& event);

    const OpenBook& book_;
    bool awaitsEnd_ = false;
};

}  // namespace qoru
