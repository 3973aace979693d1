/*
 * Starts the library on data in older forms and checks what the upgrade steps make of it. The
 * version is kept in the settings record, and a start takes one step from it, up to version 4. A
 * test therefore stores old data, picks the step with restartAt() and may call restart() for the
 * next one. A step that fails leaves the version alone and so runs again at the next start.
 */
#include "database/app_data_unique_mange.h"
#include "database/data_base_utils.h"
#include "database/favorite_manage.h"
#include "database/repository.h"
#include "database/site_rule_manage.h"
#include "database/sqlite.h"
#include "support/books.h"
#include "support/library_fixture.h"

namespace qoru {
namespace {

class Migrations : public LibraryTest {
protected:
    static qint64 storedVersion() { return AppDataUniqueMange::collection().all().first().dbVersion; }

    static void restartAt(qint64 version) {
        // The version has to be stored before the restart, since the start reads it to choose its
        // step.
        await(AppDataUniqueMange::update({.dbVersion = version}));
        restart();
    }

    static void storeUnderOldIds(const QList<SearchItem>& items) {
        await(DataBaseUtils::database().writeTxn([items](Transaction& transaction) {
            for (const SearchItem& item : items) {
                const FavoriteItem favorite{item};
                // putUnder() is needed because put() would use the current id, which, unlike the
                // old one, contains the site type.
                transaction.collection<FavoriteItem>().putUnder(favorite.recordIdOld(), favorite);
            }
        }));
    }
};

TEST_F(Migrations, EachStartTakesOneStepAndLosesNothing) {
    await(FavoriteManage::update(book(1)));
    // The fixture's library is at 2 by now. The repeated 4 shows that no step follows the last
    // one, and the 7 below that a higher version is left alone.
    for (const qint64 version : {2, 3, 4, 4}) {
        EXPECT_EQ(storedVersion(), version);
        EXPECT_TRUE(FavoriteManage::isFavorite(book(1)));
        restart();
    }
    restartAt(7);
    EXPECT_EQ(storedVersion(), 7);
}

TEST_F(Migrations, RulesGetTabsAndCurrentFilters) {
    const QString groups = R"({"list": [{"title": "A", "requestFilters": "k\nx::1"}, {"title": "B"}]})";
    const SearchRule legacy{.moreKeys = groups};
    const SearchRule broken{.moreKeys = "{"};
    // "old" gets one tab for each of its two groups, and "k\nx::1" becomes a filter with key k and
    // one item x of value 1. The moreKeys of "broken" is not JSON, so its rules stay as they are.
    // "new" already has a tab list, and even an empty one is not filled again.
    await(SiteRuleManage::updateAll({
        {.siteId = "old", .searchRule = legacy, .discoverRule = legacy},
        {.siteId = "broken", .searchRule = broken, .discoverRule = broken},
        {.siteId = "new", .discoverRule = legacy, .discoverRules = QList<DiscoverRule>()},
    }));
    restartAt(1);

    const auto rule = [](const char* id) { return *await(SiteRuleManage::findSiteRuleWithId(id)); };
    EXPECT_EQ(rule("old").discoverRules->size(), 2);
    EXPECT_EQ(rule("old").searchRule->moreKeys,
              R"({"requestFilters":[{"items":[{"title":"x","value":"1"}],"key":"k","value":"1"}]})");
    EXPECT_TRUE(rule("broken").searchRule == broken && rule("broken").discoverRules->isEmpty());
    EXPECT_TRUE(rule("new").discoverRules->isEmpty());
}

TEST_F(Migrations, FavoritesGetTheSwitchAndThenTheirIds) {
    QList<SearchItem> items;
    for (int i = 0; i < 120; ++i) items.append(book(i));
    items[1].switchNetworkAdapter = false;
    items[2].siteId = "deleted";
    items.append(book(3));
    items.last().group = "second copy";
    storeUnderOldIds(items);
    // Book 0 takes true from this rule, book 1 keeps its own false, and book 2 belongs to a site
    // without a rule. The second copy of book 3 has the same id as the first, so 121 items make
    // 120 favorites.
    await(SiteRuleManage::update({.siteId = "site", .switchNetworkAdapter = true}));

    restartAt(2);
    restart();

    EXPECT_EQ(FavoriteManage::collection().ids().size(), 120);
    for (const SearchItem& item : items) ASSERT_TRUE(FavoriteManage::isFavorite(item)) << *item.url;
    const auto stored = [&](int i) { return *FavoriteManage::isFavorite(items[i])->searchItem; };
    EXPECT_EQ(stored(0).switchNetworkAdapter, true);
    EXPECT_EQ(stored(1).switchNetworkAdapter, false);
    EXPECT_EQ(stored(2).switchNetworkAdapter, std::nullopt);
    EXPECT_TRUE(stored(119).chapters == items[119].chapters);
}

TEST_F(Migrations, ADamagedRecordIsLeftAsItIsAndTheStepCompletes) {
    storeUnderOldIds({book(1), book(2), book(3)});
    await(SiteRuleManage::updateAll({{.siteId = "site", .switchNetworkAdapter = true}, {.siteId = "other"}}));
    SqliteConnection library(DataBaseUtils::path());
    library.run("UPDATE FavoriteItem SET record = x'a1' WHERE recordId = ?", FavoriteItem{book(2)}.recordIdOld());
    library.run("UPDATE SiteRule SET record = x'00' WHERE recordId = ?", fastHash(u"other"_s));
    const QString told = u"升级数据库时有 1 条记录已损坏，无法读取，已原样保留"_s;

    for (const qint64 version : {1, 2, 3}) {
        // The spy must exist before the restart to catch its message. A rule and a favorite are
        // both damaged, yet each step tells of one record.
        const ToastSpy toasts;
        restartAt(version);
        EXPECT_EQ(storedVersion(), version + 1);
        EXPECT_EQ(toasts.messages, QStringList{told}) << "from version " << version;
    }
    EXPECT_EQ(FavoriteManage::isFavorite(book(1))->searchItem->switchNetworkAdapter, true);
    EXPECT_TRUE(FavoriteManage::isFavorite(book(3)));
    EXPECT_EQ(FavoriteManage::collection().allReadable().damaged, QList<qint64>{FavoriteItem{book(2)}.recordIdOld()});
    EXPECT_EQ(await(repository::removeDamaged<FavoriteItem>()), 1);
    EXPECT_EQ(FavoriteManage::collection().ids().size(), 2);
}

TEST_F(Migrations, AFailedStepLosesNoFavoriteAndRunsAgain) {
    storeUnderOldIds({book(1)});
    SqliteConnection other(DataBaseUtils::path());
    // The step from version 3 stores favorites under new ids. With inserts refused it fails
    // midway, and the favorite must still be there for the next try.
    other.run("CREATE TRIGGER refuse BEFORE INSERT ON FavoriteItem BEGIN SELECT RAISE(ABORT, 'no'); END");

    EXPECT_THROW(restartAt(3), DatabaseError);
    EXPECT_EQ(storedVersion(), 3);

    other.run("DROP TRIGGER refuse");
    restart();
    EXPECT_TRUE(FavoriteManage::isFavorite(book(1)));
}

}  // namespace
}  // namespace qoru
