#pragma once

#include <memory>

#include "model/search_item.h"
#include "widget/page_controller.h"

namespace qoru {

/// The favorite button of a page that shows one item. It follows the shelf, so all buttons of one item
/// agree. A controller keeps it as a member and hands it to its view.
class FavoriteToggle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool isFavorite READ isFavorite NOTIFY isFavoriteChanged)

public:
    FavoriteToggle(PageController& page, std::shared_ptr<SearchItem> item);

    bool isFavorite() const { return isFavorite_; }

    /// Lets the user put the item on the shelf and into groups, or take it off. Taking a local book off
    /// deletes its chapters and closes the page. A failure becomes a toast.
    QCoro::Task<> toggleFavorite();
    Q_INVOKABLE void toggle() { toggleFavorite(); }

signals:
    void isFavoriteChanged();

private:
    QCoro::Task<> askAndStore();
    void readShelf();

    PageController& page_;
    std::shared_ptr<SearchItem> item_;
    bool isFavorite_ = false;
};

}  // namespace qoru
