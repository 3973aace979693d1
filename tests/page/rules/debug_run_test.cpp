/*
 * Runs single rule operations through debugRun against a local site and compares the report with
 * the requests that the site received. The HTTP log is shared by all runs, so the tests also check
 * that a run closes it after a failure or a cancellation. A separate test covers how long report
 * texts are cut into list rows.
 */
#include "page/debug_site/debug_run.h"

#include "api/http/http_log.h"
#include "support/library_fixture.h"
#include "support/sample_sites.h"
#include "utils/cancellation.h"

namespace qoru {
namespace {

class DebugRun : public LibraryTest {
protected:
    // Reads the rule at the time of the call, so tests change it first.
    DebugReport run(RuleOperation operation, const Json& params) {
        return await(debugRun(rule, operation, params, {}));
    }

    // Declared before the rule, whose initialiser adds routes to it.
    TestSite site;
    SiteRule rule = sample::addNovelSite(site);
};

TEST_F(DebugRun, SendsTheTabsFirstChoicesAndThePage) {
    // The first line is the query key and each further line a title::value pair. No choice is
    // passed to the run, so the first value, "new", must be sent.
    rule.discoverRules.value()[1].searchRule->moreKeys = R"({"requestFilters": "order\n最新::new"})";
    // Tabs count from 0: index 1 is the second tab, which asks for genres()[1].
    run(RuleOperation::discover, {{"tabIndex", 1}, {"pageIndex", 2}});
    const SiteRequest& request = site.requests().last();
    EXPECT_EQ(request.query("order"), "new");
    EXPECT_EQ(request.query("page"), "2");
    EXPECT_EQ(request.query("q"), sample::genres()[1]);
}

TEST_F(DebugRun, DiscoversNothingOnARuleWithoutTabs) {
    // Having no tabs is an empty result and not an error, and the site must not be asked at all.
    const SiteRule withoutTabs = SiteRule::fromJson({{"siteId", "bare"}, {"host", site.url()}});
    const DebugReport report = await(debugRun(withoutTabs, RuleOperation::discover, Json::object(), {}));
    EXPECT_EQ(report.error, "");
    EXPECT_TRUE(report.summary.startsWith("没有数据")) << report.summary.toStdString();
    EXPECT_TRUE(site.requests().isEmpty());
}

TEST_F(DebugRun, ShowsTheAnswerOfASiteThatRefuses) {
    // The byte 0xFF is never valid in UTF-8, so the body has to be shown even though it does not
    // decode cleanly.
    site.route("/novel/book", SiteReply{403, {{"Content-Type", "application/json"}}, "blocked \xFF"});
    rule.detailRule.emplace();
    const DebugReport report = run(RuleOperation::detail, {{"detailUrl", "/novel/book"}});
    EXPECT_FALSE(report.error.isEmpty());
    ASSERT_EQ(report.response.size(), 2);
    EXPECT_EQ(report.response[0].heading, "状态 403");
    EXPECT_TRUE(report.response[1].text.startsWith("blocked"));
    EXPECT_FALSE(report.protocol.isEmpty());
    EXPECT_FALSE(httpLog().open);
}

TEST_F(DebugRun, ACancelledRunLeavesTheLogToTheNext) {
    // A script that never ends by itself, so only the cancellation can stop this run.
    rule.searchRule->requestUrl = "@js:while (true);";
    Canceller canceller;
    auto first = debugRun(rule, RuleOperation::search, Json::object(), canceller.token());
    canceller.cancel();
    // The log is closed by the cancellation itself, before the first run has been awaited.
    EXPECT_FALSE(httpLog().open);

    const DebugReport second = run(RuleOperation::chapter, {{"detailUrl", "/novel/book?id=1"}});
    EXPECT_THROW(await(std::move(first)), CancelledError);
    ASSERT_FALSE(second.protocol.isEmpty());
    // The second run's log must hold its own traffic, though the first run's task is still
    // unfinished business here.
    EXPECT_EQ(second.protocol.first().text.count("/novel/chapters"), 3);
}

TEST(TextBlocks, CutsLongTextsIntoRowsAndLosesNothing) {
    // The leading 'a' puts each two-unit emoji at an odd offset, so a cut at any even offset
    // inside them would split a surrogate pair. The text is 1 + 3,000 × 2 = 6,001 units long.
    const QString oneLine = u'a' + u"😀"_s.repeated(3'000);
    const QString manyLines = u"一行字\n"_s.repeated(2'000) + u"完"_s;
    // Pieces of a single line join with nothing between them. Pieces cut at line breaks have lost
    // that break, so it is put back in joining.
    for (const auto& [text, joint] : {std::pair(oneLine, QString()), std::pair(manyLines, u"\n"_s)}) {
        TextBlocks blocks;
        blocks.show({{"heading", text}});
        const QAbstractListModel& rows = *blocks.rows();
        QStringList pieces;
        for (int row = 0; row < rows.rowCount(); ++row) {
            pieces.append(rows.index(row).data(rows.roleNames().key("piece")).toString());
            EXPECT_TRUE(pieces.last().isValidUtf16());
        }
        EXPECT_GT(pieces.size(), 2);
        EXPECT_TRUE(pieces.join(joint) == text);
    }
}

}  // namespace
}  // namespace qoru
