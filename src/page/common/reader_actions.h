#pragma once

#include "page/common/chapter_reader.h"
#include "page/common/favorite_toggle.h"

namespace qoru {

/// What the page of every media reader offers around its chapters, and what ReaderButtons and
/// ReaderStatus show. A controller keeps it as a member; `chapters` has to outlive it.
class ReaderActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(qoru::ChapterReader* chapters READ chapters CONSTANT)
    Q_PROPERTY(qoru::FavoriteToggle* favorite READ favorite CONSTANT)

public:
    ReaderActions(PageController& page, ChapterReader& chapters);

    ChapterReader* chapters() const { return &chapters_; }
    FavoriteToggle* favorite() { return &favorite_; }

    /// Opens the chapter sheet; choosing a chapter closes it and goes there.
    Q_INVOKABLE void showChapters();

private:
    PageController& page_;
    ChapterReader& chapters_;
    FavoriteToggle favorite_;
};

}  // namespace qoru
