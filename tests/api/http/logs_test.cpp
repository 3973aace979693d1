/*
 * Tests the two logs that can be watched while a rule runs. DebugLog collects errors and warnings
 * while it is open and can count the errors between two serials. The HTTP log, reached through
 * httpLog(), records each hop of the requests that belong to the current run, and clear() starts a
 * new run.
 */
#include "api/http/debug_log.h"
#include "api/http/http_log.h"
#include "http_fixture.h"
#include "utils/async.h"

namespace qoru {
namespace {

using Logs = HttpFixture;

TEST(DebugLog, RecordsOnlyWhileOpenAndSortsNewestFirst) {
    DebugLog log;
    log.addError("unseen");
    log.open = true;
    log.addError("first");
    log.addWarn("warning");
    // Two errors added in a row can carry the same time, so this one is given a later time by hand
    // to make the sorted order certain.
    log.errors.append({log.errors[0].time + 1, "second"});
    log.sort();
    EXPECT_THAT(log.errors, testing::ElementsAre(testing::Field(&LogContent::text, "second"),
                                                 testing::Field(&LogContent::text, "first")));
    log.open = false;
    log.clear();
    EXPECT_TRUE(log.errors.isEmpty() && log.warns.isEmpty());
}

TEST(DebugLog, ARunCountsOnlyItsOwnErrorsWhileTheyAreThere) {
    DebugLog log;
    log.open = true;
    log.addError("before the run");
    // Serials mark the run's bounds: errors after start and up to end count, whatever order
    // sorting gives them. Here these are first and second; the warning is left out.
    const qint64 start = log.lastSerial();
    log.addError("first");
    log.addWarn("warning");
    log.addError("second");
    const qint64 end = log.lastSerial();
    log.addError("after the run");
    log.sort();
    EXPECT_EQ(log.errorsBetween(start, end), 2);

    log.clear();
    // Serials go on rising after a clearing, so this error lies outside the old bounds.
    log.addError("another run's");
    EXPECT_EQ(log.errorsBetween(start, end), 0);
}

TEST_F(Logs, ARequestOfAnEarlierRunStaysOutOfTheLog) {
    const Completer<SiteReply> held;
    site.routeWaiting("/stopped", [&](const SiteRequest&) { return held.future(); });
    httpLog().clear();
    auto stopped = AnalyzeUrl::urlRuleParser(Json("/stopped"), rule);
    // The request has to reach the site before the next clear(), or it would not belong to the
    // earlier run.
    ASSERT_TRUE(waitUntil([&] { return !site.requestsTo("/stopped").isEmpty(); }));

    httpLog().clear();
    request("/next");
    // The old request ends only now, when the new run has already logged one of its own.
    held.complete(SiteReply::html("late"));
    await(std::move(stopped));
    EXPECT_EQ(httpLog().getUrls(), site.url("/next") + "  => GET");
    EXPECT_EQ(httpLog().responses.size(), 1);
    httpLog().clear(false);
}

TEST_F(Logs, HttpLogShowsEveryHopWhileOpen) {
    site.route("/old", SiteReply::redirect("/new"));
    request("/unseen");
    EXPECT_EQ(httpLog().getUrls() + httpLog().getCurrentRequest() + httpLog().getOriginalResponse(), "");

    httpLog().clear();
    // The redirect makes two entries of this request, so the two requests give three addresses.
    // The original response is that of the first hop, the current one that of the last.
    request({{"url", "/old"}, {"method", "POST"}, {"body", {{"k", 1}}}});
    request({{"url", "/last"}, {"headers", {{"Accept", "last"}}}});
    EXPECT_EQ(httpLog().getUrls(),
              u"%1/old  => POST\n\nhttpParams:\n\n{k: 1}\n%1/new  => POST\n\nhttpParams:\n\n{k: 1}\n"
              "%1/last  => GET"_s.arg(site.url()));
    EXPECT_EQ(httpLog().getOriginalResponse(), "{\n\t\t\"location\": \"/new\",\n\t\t\"content-length\": \"0\"\n}");
    EXPECT_TRUE(httpLog().getCurrentResponse().contains("text/html"));
    EXPECT_TRUE(httpLog().getOriginalRequest().contains(R"("Accept": "*/*")"));
    EXPECT_TRUE(httpLog().getCurrentRequest().contains(R"("Accept": "last")"));
    httpLog().clear(false);
}

}  // namespace
}  // namespace qoru
