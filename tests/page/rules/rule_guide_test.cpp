/*
 * Takes the rule printed in the guide and runs it through each operation against the sample site,
 * so the guide cannot drift from what the program reads. Each result feeds the next step, from
 * search to detail, chapters and text.
 */
#include "api/api_from_rule.h"
#include "page/common/filter_map.h"
#include "page/manage_site/rule_file.h"
#include "support/library_fixture.h"
#include "support/sample_sites.h"
#include "utils/files.h"

namespace qoru {
namespace {

using RuleGuide = LibraryTest;

TEST_F(RuleGuide, ItsRuleReadsTheDemoSite) {
    TestSite site;
    sample::addNovelSite(site);
    const QString guide = QString::fromUtf8(readFile(QORU_RULE_GUIDE));
    // Cuts out the first block fenced as JSON: what follows its opening mark, up to the next
    // fence.
    SiteRule rule = RuleFile::read(guide.section("```json", 1).section("```", 0, 0).toUtf8()).rules.first();
    // The test site has its own address, so the printed host is replaced before the API is built.
    rule.host = site.url();
    const APIFromRule api(rule);
    const sample::Book& book = sample::book(3);

    const auto tab = rule.discoverRules->first().searchRule;
    const auto listed = await(api.discover({{"filters", convertFilters(*tab->moreKeys)}}, tab)).data.value();
    ASSERT_EQ(listed.size(), sample::kBooksPerPage);
    // The list runs backwards, so the last sample book comes first.
    EXPECT_EQ(listed.first().name, sample::books().last().title);
    EXPECT_EQ(listed.first().url, "/novel/book?id=24");

    const auto found = await(api.search(book.title)).data.value();
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first().name, book.title);

    const DetailItem detail = await(api.detail(found.first().toJsonParse())).data.value();
    EXPECT_EQ(detail.author, book.author);
    EXPECT_EQ(detail.desc, book.description);

    const auto chapters = await(api.chapter(found.first().toJsonParse())).data.value();
    ASSERT_EQ(chapters.size(), sample::kChapterCount);
    // chapters[1] is the second chapter, which sample::paragraphs numbers 2.
    EXPECT_EQ(await(api.content(chapters[1].toJson(false))).data, sample::paragraphs(book, 2));
}

}  // namespace
}  // namespace qoru
