/*
 * Exercises the managers that stand between the program and its collections: storing, finding,
 * listing, removing, and backup with restore. Record ids are hashes of text built from a record's
 * own fields, so storing a record with the same fields replaces the earlier one, and several tests
 * spell that text out because stored data depends on it. Detached writes are followed by awaited
 * calls that must already see their effect. Restore returns a count with its refusals, and lists
 * return the readable records with the ids of damaged ones.
 */
#include "database/app_data_unique_mange.h"
#include "database/book_mark_data_item_manage.h"
#include "database/cache_data_item_manage.h"
#include "database/data_base_utils.h"
#include "database/favorite_manage.h"
#include "database/history_manage.h"
#include "database/novel_content_fulter_manage.h"
#include "database/reading_progress.h"
#include "database/search_history_manage.h"
#include "database/site_rule_manage.h"
#include "database/sqlite.h"
#include "support/books.h"
#include "support/library_fixture.h"
#include "utils/json.h"

namespace qoru {
namespace {

using Repositories = LibraryTest;

TEST_F(Repositories, RulesAreReplacedFoundAndSearched) {
    const SiteRule rule{.siteName = "Alpha", .siteId = "a", .host = "https://a.test"};
    // update() replaces the whole record. The rule stored next under this id has no desc, and the
    // comparison below would fail if "old" survived.
    EXPECT_EQ(await(SiteRuleManage::update({.siteId = "a", .desc = "old"})), fastHash(u"a"));
    detach(SiteRuleManage::updateAll({rule, {.siteId = "b", .level = 1}}));

    EXPECT_TRUE(await(SiteRuleManage::findSiteRuleWithId("a")) == rule);
    EXPECT_FALSE(await(SiteRuleManage::findSiteRuleWithId("A")));
    EXPECT_EQ(SiteRuleManage::all().first().siteId, "b");
    EXPECT_EQ(SiteRuleManage::withNameAndHost("Alpha", "https://a.test").size(), 1);
    EXPECT_TRUE(SiteRuleManage::matchesSearch(rule, "a.test") && SiteRuleManage::matchesSearch(rule, " "));
    // Matching respects case and keeps a trailing space, while the lone space above counts as a
    // blank search and lets the rule through.
    EXPECT_FALSE(SiteRuleManage::matchesSearch(rule, "alpha") || SiteRuleManage::matchesSearch(rule, "Alpha "));

    EXPECT_TRUE(await(SiteRuleManage::remove(rule.recordId())));
    EXPECT_FALSE(await(SiteRuleManage::remove(rule.recordId())));
}

TEST_F(Repositories, ARuleBackupHoldsEveryRuleEvenWhenKeysCollide) {
    QList<SiteRule> rules;
    for (int i = 0; i < 11; ++i) rules.append({.siteId = QString::number(i), .discoverRules = QList<DiscoverRule>()});
    std::sort(rules.begin(), rules.end(), [](auto& a, auto& b) { return a.recordId() < b.recordId(); });
    // These two are at positions 0 and 10 after the sort, and "a1" followed by 0 spells the same
    // as "a" followed by 10: "a10". Keys made of name and position must be told apart in such a
    // case, or the backup would lose a rule.
    rules[0].siteName = "a1";
    rules[10].siteName = "a";
    await(SiteRuleManage::updateAll(rules));

    const Json backup = SiteRuleManage::backup().json;
    EXPECT_TRUE(backup.contains("a10") && backup.contains("空1"));
    await(SiteRuleManage::clear());
    EXPECT_EQ(await(SiteRuleManage::restore(jsonEncodeUtf8(backup))).count, 11);
    EXPECT_TRUE(SiteRuleManage::collection().all() == rules);
}

TEST_F(Repositories, AFavoriteIsItsUrlSiteAndType) {
    SearchItem item = book(1);
    EXPECT_EQ(await(FavoriteManage::update(item)), fastHash(u"FavoriteItem4/b/1site"));

    EXPECT_FALSE(FavoriteManage::isFavorite({"书", "site", "站", SiteType::manga, "/b/1"}));
    // Here "/b/" and "1site" join to the same text as "/b/1" and "site", so the hashed id is
    // equal. The lookup has to compare the fields of the record it finds as well.
    EXPECT_FALSE(FavoriteManage::isFavorite({"书", "1site", "站", SiteType::novel, "/b/"}));
    EXPECT_TRUE(await(FavoriteManage::remove(FavoriteItem::idOf(item))));
    EXPECT_FALSE(await(FavoriteManage::remove(FavoriteItem::idOf(item))));
}

TEST_F(Repositories, HistoryKeepsThePositionButNotTheChapters) {
    SearchItem item = book(1, 500);
    item.durChapterIndex = 321;
    const qint64 id = await(HistoryManage::update(item));

    EXPECT_EQ(id, fastHash(u"HistoryItem4/b/1site"));
    const SearchItem stored = *HistoryManage::collection().get(id)->searchItem;
    // The index is kept although the list it points into is emptied, so it cannot be checked
    // against the chapters of a history record.
    EXPECT_EQ(stored.durChapterIndex, 321);
    EXPECT_TRUE(stored.chapters->isEmpty() && stored.chaptersCount == 0);
}

TEST_F(Repositories, KeywordsAreListedOnceNewestFirst) {
    EXPECT_EQ(
        await(SearchHistoryManage::restore(R"([{"keyWord": "abc", "time": 1}, {"keyWord": "ABC", "time": 2}, {}])"))
            .count,
        3);
    // The same keyword with a newer time takes the place of the record with time 1, so abc is
    // listed once and comes first.
    await(SearchHistoryManage::addAndUpdateSearchKey({"abc", 3}));

    const auto entries = SearchHistoryManage::sortByTimeDesc().records;
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(jsonEncode(entries[0].toJson()), R"({"time":3,"keyWord":"abc"})");
}

TEST_F(Repositories, ListsReadPastADamagedRecordAndCanRemoveIt) {
    await(SearchHistoryManage::addAndUpdateSearchKey({"甲", 1}));
    await(SearchHistoryManage::addAndUpdateSearchKey({"乙", 2}));
    for (const char* text : {"a", "b"}) await(NovelContentFulterManage::update({.src = text, .to = "c"}));
    SqliteConnection library(DataBaseUtils::path());
    library.run("UPDATE SearchHistoryItem SET record = x'00' WHERE recordId = ?",
                SearchHistoryItem{"甲", 1}.recordId());
    // Whichever filter has the smaller id is damaged; the checks below hold for either.
    library.run(
        "UPDATE NovelContentFilter SET record = x'00' WHERE recordId = (SELECT min(recordId) FROM "
        "NovelContentFilter)");

    const auto keywords = SearchHistoryManage::sortByTimeDesc();
    ASSERT_EQ(keywords.records.size(), 1);
    EXPECT_EQ(keywords.records[0].keyWord, "乙");
    EXPECT_EQ(keywords.damaged, (QList<qint64>{SearchHistoryItem{"甲", 1}.recordId()}));
    EXPECT_EQ(NovelContentFulterManage::getAllSync().size(), 1) << "the reader still filters with the other";
    EXPECT_EQ(NovelContentFulterManage::readable().damaged.size(), 1);
    EXPECT_EQ(await(NovelContentFulterManage::removeDamaged()), 1);

    EXPECT_EQ(await(SearchHistoryManage::removeDamaged()), 1);
    EXPECT_EQ(await(SearchHistoryManage::removeDamaged()), 0);
    EXPECT_EQ(SearchHistoryManage::collection().ids().size(), 1);
}

TEST_F(Repositories, RestoredFavoritesAreWholeAndBringTheirGroups) {
    for (const auto& [number, group] : {std::pair{1, "A|B"}, {2, "B||C"}}) {
        SearchItem item = book(number);
        // Groups are split at the bar and the empty part of "B||C" is dropped, so the two
        // favorites yield three names, with B once.
        item.group = group;
        item.updateTime = item.lastReadTime = 5;
        item.switchNetworkAdapter = true;
        await(FavoriteManage::update(item));
    }
    const QByteArray backup = jsonEncodeUtf8(FavoriteManage::backup().json);
    EXPECT_TRUE(backup.contains("/b/2/3.html"));
    await(FavoriteManage::clear());

    EXPECT_EQ(await(FavoriteManage::restore(backup)).count, 2);
    restart();
    // Comparing the bytes after a restart shows that the chapters, times and switch came back from
    // the file, and in the same order.
    EXPECT_EQ(jsonEncodeUtf8(FavoriteManage::backup().json), backup);
    EXPECT_THAT(AppDataUniqueMange::groupModel().groups, testing::UnorderedElementsAre("A", "B", "C"));
}

TEST_F(Repositories, AnEntryThatCannotBeReadStoresNothingAndSaysWhy) {
    // The function pointer lets one loop serve both managers. A rule backup must be an object and
    // a favorites backup a list. The last input is well-formed JSON, but its 700'001 empty objects
    // are refused as too large.
    const struct {
        QCoro::Task<Restored> (*restore)(const QByteArray&);
        QByteArray bytes;
        QString refusal;
    } cases[] = {
        {SiteRuleManage::restore, "[]", "恢复规则失败!格式不正确"},
        {SiteRuleManage::restore, "{\"\xFF\": {}}", "恢复规则失败!JSON"},
        {FavoriteManage::restore, "{}", "恢复收藏失败!格式不正确"},
        {FavoriteManage::restore, QByteArray(100'000, '['), "恢复收藏失败!JSON"},
        {FavoriteManage::restore, "[" + QByteArray("{},").repeated(700'000) + "{}]", "恢复收藏失败!JSON内容过大"},
    };
    for (const auto& c : cases) {
        const ToastSpy toasts;
        const Restored restored = await(c.restore(c.bytes));
        EXPECT_EQ(restored.count, 0);
        EXPECT_TRUE(restored.refusal.value_or("").startsWith(c.refusal)) << restored.refusal.value_or("none");
        EXPECT_EQ(toasts.messages, QStringList()) << "the restore of the whole archive tells the user";
    }
    // A refused backup may leave no part of itself in the library.
    EXPECT_TRUE(SiteRuleManage::backup().json.empty() && FavoriteManage::backup().json.empty());
}

TEST_F(Repositories, ARecordThatCannotBeReadIsRefusedByItself) {
    // A refusal names a rule by its key and a list entry by its position counted from one, with
    // the keyword added where it can be read.
    const struct {
        QCoro::Task<Restored> (*restore)(const QByteArray&);
        QByteArray bytes;
        QString refusal;
    } cases[] = {
        {SiteRuleManage::restore, R"({"a": {}, "b": "text"})", "恢复规则失败!b:类型不正确(string)"},
        {HistoryManage::restore, "[{}, 2]", "恢复历史失败!第 2 条:类型不正确(number)"},
        {SearchHistoryManage::restore, R"([{"keyWord": "a"}, {"keyWord": "b", "time": "1"}])",
         "恢复搜索记录失败!第 2 条《b》:time 的类型不正确(string)"},
    };
    for (const auto& c : cases) {
        const Restored restored = await(c.restore(c.bytes));
        EXPECT_EQ(restored.count, 1) << c.refusal;
        // The text after << is evaluated only when the check fails, and then refusal holds a
        // value.
        EXPECT_FALSE(restored.refusal) << *restored.refusal;
        EXPECT_EQ(restored.refusedRecords, QStringList{c.refusal});
    }
    EXPECT_EQ(SiteRuleManage::backup().json.size(), 1);
    EXPECT_EQ(HistoryManage::backup().json.size(), 1);
    EXPECT_EQ(SearchHistoryManage::backup().json.size(), 1);
}

TEST_F(Repositories, ClearingTheCacheSparesLocalBooks) {
    // The first two differ only in the case of the address, the third has an empty address, and
    // the last is a local book. left() shows one flag for each, in this order.
    const QList<CacheDataItem> entries = {
        {"site", "/b/1", 0, 0, "[]"},
        {"site", "/B/1", 0, 0, "[]"},
        {"key", "", 0, 0, "1"},
        {"localBook", "/x.txt", 0, 0, "[]"},
    };
    const auto left = [&] {
        QString flags;
        for (const auto& entry : entries) flags += CacheDataItemManage::getSync(entry.recordId()) ? 'x' : '-';
        return flags;
    };
    for (const auto& entry : entries) detach(CacheDataItemManage::update(entry));
    EXPECT_EQ(await(CacheDataItemManage::get(fastHash(u"CacheDataItemkey--0")))->content, "1");

    await(CacheDataItemManage::deleteCache("site", "/b/1"));
    EXPECT_EQ(left(), "-xxx");
    await(CacheDataItemManage::clear());
    EXPECT_EQ(left(), "---x");
    // Entry 0 is stored again to show that clearLocal spares the other sites.
    await(CacheDataItemManage::update(entries[0]));
    await(DataBaseUtils::database().writeTxn(CacheDataItemManage::clearLocal));
    EXPECT_EQ(left(), "x---");
}

TEST_F(Repositories, ProgressNeverBringsBackARemovedFavorite) {
    SearchItem item = book(1);
    detach(FavoriteManage::update(item));
    item.durChapterIndex = 2;
    // Progress saved from a copy without chapters must not take the favorite's three away.
    item.chapters.reset();
    await(saveReadingProgress(item));
    EXPECT_EQ(FavoriteManage::isFavorite(item)->searchItem->chapters->size(), 3);
    EXPECT_EQ(FavoriteManage::isFavorite(item)->searchItem->durChapterIndex, 2);

    detach(FavoriteManage::remove(FavoriteItem::idOf(item)));
    item.durChapterIndex = 1;
    // The removal was queued first, so this save finds no favorite and must not create one. The
    // history still takes the new position.
    await(saveReadingProgress(item));
    EXPECT_FALSE(FavoriteManage::isFavorite(item));
    EXPECT_EQ(HistoryManage::collection().all().at(0).searchItem->durChapterIndex, 1);
}

TEST_F(Repositories, AReadersCopyGivesTheFavoriteOnlyWhatReadingChanges) {
    SearchItem shelved = book(1);
    shelved.name = "我起的书名";
    shelved.cover = "mine.png";
    shelved.author = QStringList{"我"};
    shelved.description = "我写的简介";
    shelved.tags = QStringList{"在读"};
    shelved.createTime = 1000;
    shelved.group = "甲|乙";
    shelved.enableUpdate = false;
    await(FavoriteManage::update(shelved));

    // As a search hit comes to a reader: the site's own fields, found just now.
    SearchItem read = book(1);
    read.cover = "site.png";
    read.author = QStringList{"站方"};
    read.description = "站方简介";
    read.durChapterIndex = 2;
    read.durContentIndex = 5000;
    read.lastReadTime = 7000;
    read.playerSpeed = 1.5;
    read.skipStartEnd = 3;
    // With false the history is left out, as the check for empty ids below confirms.
    await(saveReadingProgress(read, false));
    const auto stored = [&] { return *FavoriteManage::isFavorite(shelved)->searchItem; };
    // What a reader may change is defined by takeReadingState(), so the expected record is the
    // shelved one with just that applied.
    SearchItem expected = shelved;
    expected.takeReadingState(read);
    EXPECT_EQ(stored().toJson(), expected.toJson());
    EXPECT_TRUE(HistoryManage::collection().ids().isEmpty());

    // Three chapters are shelved at first. Five replace them, while the shorter lists of two and
    // none are ignored, though updateTime is taken over even then.
    const struct { int chapters, stored; } lists[] = {{5, 5}, {2, 5}, {0, 5}};
    for (const auto& c : lists) {
        read.chapters = book(1, c.chapters).chapters;
        read.updateTime = 8000;
        await(saveReadingProgress(read));
        EXPECT_EQ(stored().chapters->size(), c.stored) << c.chapters;
        EXPECT_EQ(stored().chaptersCount, c.stored) << c.chapters;
        EXPECT_EQ(stored().updateTime, 8000) << c.chapters;
        EXPECT_EQ(stored().name, "我起的书名");
    }
    EXPECT_EQ(HistoryManage::collection().all().at(0).searchItem->name, "书1");
}

TEST_F(Repositories, BookmarksAndFiltersKeepTheirIds) {
    const BookMarkDataItem marks{"abc", "/b/1", 4, 1, {{2, 7, "第三章", "伏笔"}}};
    await(BookMarkDataItemManage::update(marks));
    // The hashed text of a bookmark record begins with CacheDataItem. Another prefix would put
    // bookmarks already stored out of reach.
    EXPECT_TRUE(BookMarkDataItemManage::getSync(fastHash(u"CacheDataItemabc-/b/1-4"))->items == marks.items);

    const NovelContentFilter pinned{.src = "foo", .to = "bar", .addTime = 5, .topTime = 9, .enable = true};
    EXPECT_EQ(await(NovelContentFulterManage::update(pinned)), fastHash(u"NovelContentFilter5foobar"));
    // With 5 again as its time the copy hashes to the same id, so it replaces the pinned filter
    // instead of standing beside it. topTime is not carried over, which ends the pinning.
    await(NovelContentFulterManage::update(pinned.copyWith(5, {.enable = false})));
    const auto filters = NovelContentFulterManage::getAllSync();
    ASSERT_EQ(filters.size(), 1);
    EXPECT_TRUE(filters[0].enable == false && !filters[0].topTime);
}

}  // namespace
}  // namespace qoru
