#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "model/search_item.h"
#include "utils/cancellation.h"

namespace qoru {

inline const QString kEmptyChapterMessage = QStringLiteral("本章没有内容");

/// An item's chapters in a picture, web-page, video or audio reader: loads one at a time and keeps the
/// reading position. It needs no page, and destroying it stops what it has begun.
///
/// The item moves to a chapter only once that has loaded, so a failure never costs the position.
class ChapterReader : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool ready READ isReady NOTIFY changed)
    Q_PROPERTY(bool failed READ isFailed NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString itemName READ itemName NOTIFY changed)
    Q_PROPERTY(QString chapterName READ chapterName NOTIFY changed)
    Q_PROPERTY(int index READ index NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(bool hasPrevious READ hasPrevious NOTIFY changed)
    Q_PROPERTY(bool hasNext READ hasNext NOTIFY changed)

public:
    enum class Kind {
        pictures,  ///< Loads the next chapter ahead. Saves favorite and history, also after each load.
        playback,  ///< The same, but loads ahead only when the content rule asks for it.
        webPages,  ///< Loads ahead. Saves only the favorite, and only on `save`. A chapter may have no content.
    };

    ChapterReader(std::shared_ptr<SearchItem> item, Kind kind);

    const std::shared_ptr<SearchItem>& item() const { return item_; }

    bool isLoading() const { return state_ == State::loading; }
    bool isReady() const { return state_ == State::ready; }
    bool isFailed() const { return state_ == State::failed; }
    QString error() const { return error_; }
    QString itemName() const { return item_->name.value_or(QString()); }

    /// Of the chapter that is shown, is loading or has failed.
    int index() const { return index_; }
    QString chapterName() const { return chapterName_; }

    int count() const { return item_->chapters ? int(item_->chapters->size()) : 0; }
    bool hasPrevious() const { return index_ > 0 && count() > 0; }
    bool hasNext() const { return index_ + 1 < count(); }

    /// The item's `durContentIndex`. It can be set only while a chapter is ready.
    qint64 position() const { return item_->durContentIndex.value_or(0); }
    void setPosition(qint64 position);

    /// Goes on with another copy of the same item, which takes the position and the playback settings.
    void adopt(std::shared_ptr<SearchItem> copy);

    /// Loads the item's current chapter, after the chapter list if the item has none.
    void open();

    /// Loads another chapter in place of whatever is loading. An index outside the list does nothing.
    /// Without `position` it starts at 0, or where it was left if it is still the item's current chapter.
    void goTo(int index, std::optional<qint64> position = std::nullopt);

    /// At an end of the list these say so in a toast.
    Q_INVOKABLE void previous() { previousAt(std::nullopt); }
    Q_INVOKABLE void next();
    void previousAt(std::optional<qint64> position);

    /// Fetches the chapter from its site again and keeps the position. This is also how to try again.
    Q_INVOKABLE void refresh();

    /// For content that has loaded and then cannot be shown or played.
    void fail(const QString& error);

    /// Whether the failure is the chapter's own (its content, its stream), rather than one that any
    /// chapter would meet now (the rule is gone, the site cannot be reached).
    bool failedOnItsOwn() const { return isFailed() && failedOnItsOwn_; }

    /// Drops the load under way, if there is one.
    void cancel();

    /// Stores the position and clears `updateFlag`; does nothing before a chapter has loaded. A failure
    /// becomes a toast. The reader may be destroyed while this is under way.
    QCoro::Task<> save();

signals:
    void changed();

    /// What was shown is out of date.
    void loadStarted();

    /// The chapter's lines, none of them blank; `position` tells where to start.
    void loaded(const QStringList& content);

    /// Also after `fail`.
    void loadFailed();

private:
    enum class State { idle, loading, ready, failed };
    enum class Source { cache, site };

    QCoro::Task<> load(Source source);
    QCoro::Task<QStringList> fetch(Source source, std::stop_token cancel);
    void arrive(const QStringList& content);
    void nameChapter();
    void failOn(const QString& error, bool ownFault);
    void setState(State state, const QString& error = QString());

    std::shared_ptr<SearchItem> item_;
    Kind kind_;
    State state_ = State::idle;
    QString error_;
    int index_ = 0;
    QString chapterName_;
    std::optional<qint64> startAt_;
    bool hasLoaded_ = false;
    bool failedOnItsOwn_ = false;
    Canceller canceller_;
};

}  // namespace qoru
