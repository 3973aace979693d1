#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "model/search_item.h"
#include "page/common/script_decryptor.h"
#include "widget/list_model.h"

namespace qoru {

/// An item of a list, and its rule where that is known.
struct SearchResultItem {
    std::shared_ptr<SearchItem> searchItem;  ///< Never null. The pages that open it share it.
    std::shared_ptr<const SiteRule> siteRule;
};

/// The items of an ItemListView. Each cover is decrypted by its item's rule, or else by the stored rule
/// of its site. A controller keeps one as a member and exposes `model()` as a property.
class ItemListModel {
public:
    using Items = std::vector<SearchResultItem>;

    explicit ItemListModel(ScriptDecryptor::Place place = ScriptDecryptor::Place::list);
    Q_DISABLE_COPY_MOVE(ItemListModel)

    static Items itemsOf(QList<SearchItem> items, const std::shared_ptr<const SiteRule>& rule = nullptr);

    QAbstractListModel* model() { return &tiles_; }
    const Items& items() const { return items_; }
    int size() const { return tiles_.size(); }

    /// Null when there is no such row: a view's click may come after the rows have changed.
    const SearchResultItem* at(int row) const { return tiles_.at(row) ? &items_[row] : nullptr; }

    /// Another list: views start again from the top.
    void reset(Items items = {});

    /// Views do not move.
    void append(const Items& items);

    /// The same list, read again: views keep their place, and redraw only the rows that look different.
    void update(Items items);

    /// The same, after items were changed in place or the selection has changed.
    void refresh() { update(items_); }

    /// Tells which items a `selecting` view marks. It is asked whenever rows are set or refreshed.
    void setSelection(std::function<bool(const SearchItem&)> isSelected) { isSelected_ = std::move(isSelected); }

private:
    /// How an item looked when it was last set.
    struct Tile {
        QString name;
        QString cover;
        QString heroTag;
        QString siteName;
        QString durChapter;
        QString authorsAndTags;
        QString description;
        QString progress;
        QString latestChapter;
        bool updateFlag;
        bool selected;
        PictureDecryptor* decrypt;

        bool operator==(const Tile&) const = default;
    };

    struct Hook {
        std::unique_ptr<ScriptDecryptor> decryptor;
        std::shared_ptr<const SiteRule> rule;
    };

    Tile tileOf(const SearchResultItem& item);
    std::vector<Tile> tilesOf(const Items& items, size_t first = 0);
    PictureDecryptor* decryptorOf(const SearchResultItem& item);

    ScriptDecryptor::Place place_;
    std::function<bool(const SearchItem&)> isSelected_;
    std::map<QString, Hook> hooks_;  ///< By site id.
    Items items_;
    ListModel<Tile> tiles_;
};

}  // namespace qoru
