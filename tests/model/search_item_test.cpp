/*
 * Checks how a SearchItem is read from and written to JSON, what it tells the rules, and what
 * survives when changeTo() moves it to another source; the last test splits chapters into roads.
 * Many tests start from kFullItem through read(), which builds a new item on each call, so a test
 * can change its own freely. Comparisons of encoded text cover the order of the keys as well.
 */
#include "model/search_item.h"

#include "model/chapter_road.h"
#include "support/testing.h"
#include "utils/json.h"

namespace qoru {
namespace {

// The keys stand in the order in which toJson() writes them, or the comparison of texts would
// fail. The size of searchId is 2^53 + 1, which a double cannot hold, so it shows that ids stay
// whole integers.
const char* const kFullItem = R"({
    "searchUrl": "s", "chapterUrl": "c", "searchId": -9007199254740993, "siteName": "站", "siteId": "id", "cover": "",
    "name": "书", "author": [], "lastChapter": "l", "description": "d", "tags": ["a", ""], "url": "/b/1", "siteType": 4,
    "durChapter": "一", "durChapterIndex": 3, "durContentIndex": 5000, "chaptersCount": 1, "reverseChapter": true,
    "chapters": [{"contentUrl": "u", "cover": "c", "roadIndex": 0, "name": "一", "time": "t", "roadName": "r",
                  "maxRoadCount": 1, "url": "/c/1"}],
    "createTime": 1, "updateTime": 2, "lastReadTime": 3, "group": "A|B", "playerSpeed": 2.0, "skipStartEnd": 7,
    "enableUpdate": false, "updateFlag": false, "switchNetworkAdapter": true})";

SearchItem read(const QString& text) {
    return SearchItem::fromJson(jsonDecode(text));
}

TEST(SearchItem, AFullItemIsWrittenBackKeyForKey) {
    EXPECT_EQ(jsonEncode(read(kFullItem).toJson()), jsonEncode(jsonDecode(kFullItem)));
}

TEST(SearchItem, MissingKeysTakeTheDefaultsOfBackups) {
    const SearchItem item = read(R"({"name": "书", "url": null})");
    EXPECT_EQ(item.updateTime, item.createTime);
    EXPECT_EQ(item.lastReadTime, item.createTime);
    EXPECT_FALSE(item.enableUpdate);
    EXPECT_EQ(item.switchNetworkAdapter, false);
    EXPECT_FALSE(item.chapters);
}

TEST(SearchItem, RefusesValuesOfTheWrongKind) {
    // Whole and fractional numbers are not interchangeable: playerSpeed refuses 1, and
    // durChapterIndex refuses 3.0.
    for (const char* text : {"null", R"({"playerSpeed": 1})", R"({"durChapterIndex": 3.0})", R"({"tags": [1]})",
                             R"({"chapters": {}})", R"({"chapters": [null]})", R"({"chapters": [{"url": 1}]})"}) {
        EXPECT_THROW(read(text), TypeError) << text;
    }
}

TEST(SearchItem, TellsRulesOnlyWhatItHas) {
    SearchItem item = read(kFullItem);
    item.tags.reset();
    // The empty cover and author are left out, but missing tags are given as the text "null".
    EXPECT_EQ(jsonEncode(item.toJsonParse()),
              R"({"title":"书","lastChapter":"l","desc":"d","tags":"null","detailUrl":"/b/1"})");

    const ChapterItem chapter{.cover = "c", .name = "  ", .url = "/c/1", .roadIndex = 0};
    // A name of nothing but spaces is left out, while a roadIndex of 0 counts as a value and
    // stays.
    EXPECT_EQ(jsonEncode(chapter.toJson(false)), R"({"roadIndex":0,"url":"/c/1"})");
}

TEST(SearchItem, AChangeOfSourceKeepsThePositionAndTheGroups) {
    SearchItem item = read(kFullItem);
    const SearchItem other("书", "other", "别站", 4, "/x");
    item.changeTo(other);

    EXPECT_TRUE(item.isSameItem(other));
    // Both flags are false in the full item, so it is changeTo() that turned them on.
    EXPECT_TRUE(item.chapters->isEmpty() && item.updateFlag && item.enableUpdate && !item.updateTime);
    EXPECT_EQ(item.durChapterIndex, 3);
    EXPECT_EQ(item.durContentIndex, 5000);
    EXPECT_EQ(item.groups(), QStringList({"A", "B"}));
    EXPECT_EQ(item.searchId, -9007199254740993);
}

TEST(SearchItem, WhatTheUserSetOutlastsAChangeOfSourceAndABackup) {
    SearchItem item = read(kFullItem);
    item.name = "我改的";
    // Marking the name also hands over the name the site uses, which changeTo() later replaces
    // with that of the new source. The description is not marked, so it follows the site.
    item.markSetByUser("name", "书");
    item.markSetByUser("tags");
    SearchItem other("别名", "other", "别站", 4, "/x");
    other.tags = QStringList{"站的"};
    other.description = "站的简介";
    item.changeTo(other);
    EXPECT_EQ(item.name, "我改的");
    EXPECT_EQ(item.nameOnSite(), "别名");
    EXPECT_EQ(item.tags, QStringList({"a", ""}));
    EXPECT_EQ(item.description, "站的简介");
    EXPECT_EQ(item.createTime, 1);
    EXPECT_EQ(jsonEncode(item.toJsonParse()["title"]), R"("别名")");

    const SearchItem restored = SearchItem::fromBackupJson(item.toJson());
    EXPECT_EQ(restored.userSet, QStringList({"name", "tags"}));
    EXPECT_EQ(restored.nameOnSite(), "别名");
    EXPECT_FALSE(read(kFullItem).userSet);
}

TEST(ChapterRoad, RoadsAreRunsOfEqualIndex) {
    // The selected index counts within its road: in the first case chapter 3 lies in the road that
    // starts at 2, which gives 1. A current chapter beyond the list, such as 9, selects nothing
    // (-1), and a maxRoadCount of 0 gives no roads at all.
    const struct {
        std::vector<std::optional<qint64>> roadIndexes;
        qint64 maxRoadCount;
        qsizetype current;
        QString expected;  // "start+size/selected" for each road
    } cases[] = {
        {{0, 0, 1, 1, 1}, 2, 3, "0+2/-1 2+3/1 "},
        {{std::nullopt, std::nullopt, 0}, 2, 2, "0+1/-1 1+2/0 "},
        {{0, 1, 0}, 2, 9, "0+1/-1 1+1/-1 2+1/-1 "},
        {{-1, -1}, 1, -1, "0+2/-1 "},
        {{0, 1}, 0, 0, ""},
    };
    for (const auto& c : cases) {
        QList<ChapterItem> chapters;
        for (const auto& index : c.roadIndexes) chapters.append({.roadIndex = index, .maxRoadCount = c.maxRoadCount});
        QString roads;
        for (const ChapterRoad& road : parseRoads(chapters, c.current)) {
            roads += u"%1+%2/%3 "_s.arg(road.originalIndex).arg(road.chapters.size()).arg(road.selectedRoadIndex);
        }
        EXPECT_EQ(roads, c.expected);
    }
}

}  // namespace
}  // namespace qoru
