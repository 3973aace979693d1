#include "support/sample_sites.h"

#include "api/api_from_rule.h"
#include "support/demo_sites.h"
#include "support/library_fixture.h"

namespace qoru {
namespace {

class SampleSites : public LibraryTest {
protected:
    TestSite site;
};

TEST_F(SampleSites, LeadFromAKeywordToTheTextOfAChapter) {
    const sample::Book& book = sample::book(6);
    for (const SiteRule& rule :
         {sample::addNovelSite(site), sample::addNovelSite(site, Charset::gbk), sample::addApiSite(site)}) {
        SCOPED_TRACE(rule.siteId);
        const APIFromRule api(rule);
        EXPECT_EQ(await(api.search("的", 3)).data.value().size(), 4);

        const SearchItem item = await(api.search("北海")).data.value().value(1);
        EXPECT_EQ(item.name, book.title);
        EXPECT_EQ(item.author, QStringList{book.author});
        EXPECT_EQ(item.tags.value().first(), book.genre);
        EXPECT_EQ(item.description, book.description);
        EXPECT_EQ(item.cover, site.url("/covers/6.png"));
        EXPECT_EQ(item.siteId, rule.siteId);
        EXPECT_EQ(item.siteType, SiteType::novel);

        const DetailItem detail = await(api.detail(item.toJsonParse())).data.value();
        EXPECT_EQ(detail.author, book.author);
        EXPECT_EQ(detail.tags, book.genre);
        EXPECT_EQ(detail.desc, book.description);
        EXPECT_EQ(detail.cover, item.cover);

        const QList<ChapterItem> chapters = await(api.chapter(item.toJsonParse())).data.value();
        ASSERT_EQ(chapters.size(), sample::kChapterCount);
        EXPECT_EQ(chapters[29].name, sample::chapterTitle(30));
        EXPECT_EQ(chapters[29].roadIndex, std::nullopt);
        EXPECT_EQ(await(api.content(chapters[29].toJson(false))).data, sample::paragraphs(book, 30));
    }
    EXPECT_EQ(site.requestsTo("/api/token").size(), 1);
}

TEST_F(SampleSites, DiscoverFollowsTheTabAndItsFilters) {
    const SiteRule rule = sample::addNovelSite(site, Charset::gbk);
    const auto firstOf = [&](const Json& query) {
        return await(APIFromRule(rule).discover(query, rule.discoverRules->at(1).searchRule))
            .data.value()
            .value(0)
            .name;
    };
    EXPECT_EQ(firstOf(Json::object()), sample::book(2).title);
    EXPECT_EQ(firstOf({{"filters", {{"order", "new"}}}}), sample::book(22).title);
}

TEST_F(SampleSites, RoadsStayTogetherOverPages) {
    const APIFromRule api(sample::addVideoSite(site));
    const ChapterResult result = await(api.chapter({{"detailUrl", "/video/book?id=2"}}));
    ASSERT_EQ(result.data.value().size(), 2 * sample::kChapterCount);
    for (int i = 0; i < result.data->size(); ++i) {
        const int road = i / sample::kChapterCount;
        const ChapterItem& chapter = result.data->at(i);
        EXPECT_EQ(chapter.name, sample::chapterTitle(i % sample::kChapterCount + 1));
        EXPECT_EQ(chapter.roadName, road == 0 ? "主线" : "备用");
        EXPECT_EQ(chapter.roadIndex, road);
        EXPECT_EQ(chapter.maxRoadCount, 2);
    }
    EXPECT_EQ(result.lastChapterUrl, site.url("/video/chapters?id=2&page=3"));
    EXPECT_EQ(await(api.content(result.data->last().toJson(false))).data,
              QStringList{site.url("/video/streams/spare-2-45.mp4")});
}

TEST_F(SampleSites, DemoRulesKeepEverySubRuleInTheirFile) {
    for (const SiteRule& rule : sample::addDemoSites(site)) {
        SCOPED_TRACE(rule.siteName.value_or(QString()));
        const SiteRule read = SiteRule::fromJson(rule.toJson());
        EXPECT_EQ(read.searchRule.has_value(), rule.searchRule.has_value());
        EXPECT_EQ(read.detailRule.has_value(), rule.detailRule.has_value());
        EXPECT_EQ(read.chapterRule.has_value(), rule.chapterRule.has_value());
        EXPECT_EQ(read.contentRule.has_value(), rule.contentRule.has_value());
        EXPECT_EQ(read.discoverRules.value_or(QList<DiscoverRule>()),
                  rule.discoverRules.value_or(QList<DiscoverRule>()));
    }
}

}  // namespace
}  // namespace qoru
