#pragma once

#include <QObject>

#include <limits>
#include <map>

#include "model/search_item.h"
#include "model/site_rule.h"
#include "page/novel/layout/chapter_text.h"
#include "utils/cancellation.h"

namespace qoru {

/// `durContentIndex` counts in this many parts of a chapter, and has two markers.
inline constexpr qint64 kWholeChapter = 10000;
inline constexpr qint64 kChapterStart = 1;
inline constexpr qint64 kLastPage = std::numeric_limits<qint32>::max();

/// The book in the reader: its rule, its chapter list, its chapters' texts and the position that is
/// stored for it. It changes the shared item in place.
class OpenBook : public QObject {
    Q_OBJECT

public:
    explicit OpenBook(std::shared_ptr<SearchItem> item);

    const std::shared_ptr<SearchItem>& searchItem() const { return item_; }
    int chaptersCount() const { return item_->chapters ? int(item_->chapters->size()) : 0; }
    bool hasChapter(int index) const { return index >= 0 && index < chaptersCount(); }
    /// An empty record for an index outside the list.
    ChapterItem chapter(int index) const;
    /// Where the site gives the chapter: its stored address, which may be relative, against the rule's host.
    QString chapterAddress(int index) const;
    int durChapterIndex() const { return int(item_->durChapterIndex.value_or(0)); }
    qint64 durContentIndex() const { return item_->durContentIndex.value_or(0); }

    /// Takes the rule of the item's present source; false when there is none.
    QCoro::Task<bool> findRule();

    /// Fetches the chapter list unless the stored one is recent, and brings the position within it.
    /// False, after a toast, when the fetch failed; the stored list stays, as it does for an empty answer.
    QCoro::Task<bool> initChapter(bool force = false);

    /// The chapter with its pictures measured; nothing when the rule gives no content. Callers that ask
    /// for a chapter on its way share that load. Throws when the site fails, and CancelledError after cancelLoads.
    QCoro::Task<std::optional<ChapterText>> loadContent(int index);

    /// Is stopped by cancelLoads, and when this object goes.
    std::stop_token cancelToken() const { return canceller_.token(); }
    void cancelLoads();

    /// Enters a chapter, and saves in the background.
    void updateSearchItem(int index, qint64 contentIndex);
    /// Opening the book is seeing its new chapters: the shelf's mark of them goes, and is saved at once.
    void markUpdateSeen();
    void setContentIndex(qint64 contentIndex) { item_->durContentIndex = contentIndex; }

    /// Throws when the position is not stored.
    QCoro::Task<> saveStatusInfo() const;

    /// Saves without waiting. Reading goes on, so a failure, such as a full disk, is told in a toast.
    void saveInBackground() const;

signals:
    /// The list, or which of its chapters is current.
    void chaptersChanged();

private:
    void keepPositionInList();

    std::shared_ptr<SearchItem> item_;
    SiteRule siteRule_;
    std::map<int, Completer<std::optional<ChapterText>>> loads_;
    Canceller canceller_;
};

}  // namespace qoru
