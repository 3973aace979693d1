/*
 * Keeps a list of items together with a Tile for each, a snapshot of what its row shows. Row n of
 * tiles_ belongs to items_[n], so reset, append and update change both. Tiles are built from the
 * item, its rule, the selection test and a decryptor that all items of one site share.
 */
#include "page/common/item_list_model.h"

#include "page/common/item_texts.h"

namespace qoru {

ItemListModel::ItemListModel(ScriptDecryptor::Place place)
    : place_(place),
      tiles_({
          {"name", &Tile::name},
          {"cover", &Tile::cover},
          {"heroTag", &Tile::heroTag},
          {"siteName", &Tile::siteName},
          {"durChapter", &Tile::durChapter},
          {"authorsAndTags", &Tile::authorsAndTags},
          {"description", &Tile::description},
          {"progress", &Tile::progress},
          {"latestChapter", &Tile::latestChapter},
          {"updateFlag", &Tile::updateFlag},
          {"selected", &Tile::selected},
          {"decrypt", [](const Tile& tile) { return QVariant::fromValue(tile.decrypt); }},
      }) {}

ItemListModel::Items ItemListModel::itemsOf(QList<SearchItem> items, const std::shared_ptr<const SiteRule>& rule) {
    Items shared;
    shared.reserve(items.size());
    for (SearchItem& item : items) shared.push_back({std::make_shared<SearchItem>(std::move(item)), rule});
    return shared;
}

void ItemListModel::reset(Items items) {
    items_ = std::move(items);
    tiles_.reset(tilesOf(items_));
}

void ItemListModel::append(const Items& items) {
    items_.insert(items_.end(), items.begin(), items.end());
    tiles_.append(tilesOf(items));
}

void ItemListModel::update(Items items) {
    // Going from 5 items to 3 keeps 3 rows and removes 2; going from 3 to 5 keeps 3 and appends 2.
    const int kept = std::min(size(), int(items.size()));
    // Surplus rows go before items_ shrinks, so that a row which at() finds in tiles_ also exists
    // in items_.
    tiles_.remove(kept, size() - kept);
    items_ = std::move(items);
    for (int row = 0; row < kept; ++row) {
        Tile tile = tileOf(items_[row]);
        // Compares with the stored snapshot, not the old item: items are shared and may have been
        // changed in place, in which case the old item already holds the new values.
        if (tile != *tiles_.at(row)) tiles_.replace(row, std::move(tile));
    }
    tiles_.append(tilesOf(items_, kept));
}

ItemListModel::Tile ItemListModel::tileOf(const SearchResultItem& item) {
    const SearchItem& shown = *item.searchItem;
    return {
        .name = shown.name.value_or(QString()).simplified(),
        .cover = shown.cover.value_or(QString()),
        .heroTag = coverHeroTag(shown),
        .siteName = (item.siteRule ? item.siteRule->siteName : shown.siteName).value_or(QString()),
        .durChapter = shown.durChapter,
        .authorsAndTags = authorsAndTags(shown).simplified(),
        .description = shown.description.value_or(QString()),
        .progress = progressText(shown),
        .latestChapter = shown.chapters ? shown.chapters->lastName() : QString(),
        .updateFlag = shown.updateFlag,
        .selected = isSelected_ && isSelected_(shown),
        .decrypt = decryptorOf(item),
    };
}

std::vector<ItemListModel::Tile> ItemListModel::tilesOf(const Items& items, size_t first) {
    std::vector<Tile> tiles;
    tiles.reserve(items.size() - first);
    for (size_t row = first; row < items.size(); ++row) tiles.push_back(tileOf(items[row]));
    return tiles;
}

PictureDecryptor* ItemListModel::decryptorOf(const SearchResultItem& item) {
    const QString siteId = item.siteRule ? item.siteRule->siteId : item.searchItem->siteId.value_or(QString());
    // Entries are never removed from hooks_, so the bare pointers held by tiles stay valid as long
    // as this model lives.
    Hook& hook = hooks_[siteId];
    if (!hook.decryptor) hook.decryptor = std::make_unique<ScriptDecryptor>(place_, siteId);
    // Rules are compared by pointer, so a run of items sharing one rule object sets it once, not
    // for each row. An item without a rule leaves the decryptor as it is.
    if (item.siteRule && item.siteRule != hook.rule) {
        hook.rule = item.siteRule;
        hook.decryptor->setRule(*hook.rule);
    }
    return hook.decryptor.get();
}

}  // namespace qoru
