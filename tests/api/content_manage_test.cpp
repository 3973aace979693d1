/*
 * Tests loading of chapter text through ContentManage, with a real cache table and a local site.
 * The fixture stores a rule whose content is the text of the page's paragraphs, and the site
 * answers each path with that path, so a loaded text shows which address was fetched. Counting the
 * site's requests then tells a cached answer from a fetched one. The tests cover staleness,
 * damage, failures, local books and fetching one chapter ahead.
 */
#include "api/content_manage.h"

#include "database/cache_data_item_manage.h"
#include "database/site_rule_manage.h"
#include "support/library_fixture.h"
#include "support/test_site.h"
#include "utils/http_error.h"
#include "utils/utils.h"

namespace qoru {
namespace {

// In milliseconds, the unit of the stored times.
constexpr qint64 kDay = 86'400'000;

class ContentLoading : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        site.route("/*", [](const SiteRequest& request) { return SiteReply::html("<p>" + request.path()); });
        SiteRule rule;
        // Loading finds the rule through the item's siteId, so both must carry the same one.
        rule.siteId = *item.siteId;
        rule.host = site.url();
        rule.contentRule = {.content = "p@text"};
        await(SiteRuleManage::update(rule));
        item.durChapterIndex = 0;
        item.chapters = QList<ChapterItem>{{.url = "/0"}, {.url = "/1"}, {.url = "/2"}};
    }

    std::optional<QStringList> load(bool loadNext = false) const {
        return await(ContentManage::loadContent(item, loadNext));
    }

    // Writes the entry of chapter 0 as if it had been saved age milliseconds ago; a negative age
    // puts it in the future.
    void store(const QString& content, qint64 age) const {
        await(CacheDataItemManage::update({*item.siteId, *item.url, nowMilliseconds() - age, 0, content}));
    }

    // Gives an empty string when there is no entry, which differs from the "[]" of a chapter saved
    // without text.
    QString stored() const {
        const auto entry = await(CacheDataItemManage::get(CacheDataItem::idOf(*item.siteId, *item.url, 0)));
        return entry ? entry->content : QString();
    }

    TestSite site;
    SearchItem item{"name", "site", "site name", SiteType::novel, "/book"};
};

TEST_F(ContentLoading, NeverGivesTheTextOfAChapterThatHadThisIndexBefore) {
    item.chapters = QList<ChapterItem>{{.name = "一", .url = "/0"}, {.name = "二", .url = "/1"}};
    EXPECT_EQ(load(), QStringList{"/0"});
    // Index 0 now belongs to the other chapter, so the entry saved for /0 must not be served
    // although the index still matches.
    item.chapters = QList<ChapterItem>{item.chapters->at(1), item.chapters->at(0)};
    EXPECT_EQ(load(), QStringList{"/1"});

    // Each of these shares either the address or the name with the chapter fetched last, which is
    // enough for its text to be used, so the count stays at two.
    for (const ChapterItem& same : {ChapterItem{.name = "二(修)", .url = "/1"}, {.name = "二", .url = "/1?t=2"}}) {
        item.chapters = QList{same};
        load();
    }
    EXPECT_EQ(site.requests().size(), 2);
}

TEST_F(ContentLoading, FetchesAChapterOnceUntilItIsCleared) {
    EXPECT_FALSE(ContentManage::isCacheContent(0, item));
    EXPECT_EQ(load(), QStringList{"/0"});
    EXPECT_EQ(load(), QStringList{"/0"});
    EXPECT_EQ(site.requests().size(), 1);
    EXPECT_TRUE(ContentManage::isCacheContent(0, item));

    await(ContentManage::clearContent(item));
    load();
    EXPECT_EQ(site.requests().size(), 2);
}

TEST_F(ContentLoading, ReplacesWhatIsStaleOrDamaged) {
    // Entries are good for 30 days. The first row stays ten minutes below that, so a slow run does
    // not cross the limit, and a time in the future does not count as stale. Content that is not a
    // JSON list is fetched anew at any age.
    const struct {
        QString content;
        qint64 age;
        QString served;
    } cases[] = {
        {R"(["old"])", 30 * kDay - 600'000, "old"},
        {R"(["old"])", -40 * kDay, "old"},
        {R"(["old"])", 30 * kDay, "/0"},
        {"null", 0, "/0"},
        {"[", 0, "/0"},
    };
    for (const auto& c : cases) {
        store(c.content, c.age);
        EXPECT_EQ(load(), QStringList{c.served}) << c.content << c.age;
        // Holds for both outcomes: a served entry is left as it was, and a replaced one now
        // contains the fetched text.
        EXPECT_EQ(stored(), "[\"" + c.served + "\"]");
    }
}

TEST_F(ContentLoading, KeepsAGoodCopyWhenTheSiteFailsOrGivesNothing) {
    // Old enough to be fetched again, so both failures below happen while a usable copy exists. A
    // page without a paragraph yields an empty result but must not overwrite that copy.
    store(R"(["old"])", 40 * kDay);
    site.route("/0", SiteReply::html("maintenance"));
    EXPECT_EQ(load(), QStringList());
    site.route("/0", SiteReply{.status = 500});
    EXPECT_THROW(load(), HttpError);
    EXPECT_EQ(stored(), R"(["old"])");

    // The item has chapters 0 to 2, so 3 is just past the end.
    item.durChapterIndex = 3;
    EXPECT_THROW(load(), Error);
    item.siteId = "gone";
    EXPECT_EQ(thrownText([&] { load(); }), "规则不存在");
}

TEST_F(ContentLoading, KeepsAChapterWithoutTextAsFetched) {
    site.route("/0", SiteReply::html("<div>插图页</div>"));
    EXPECT_EQ(load(), QStringList());
    // The entry has to be there before the second load, which must find the empty list and send no
    // request.
    ASSERT_TRUE(waitUntil([&] { return ContentManage::isCacheContent(0, item); }));
    EXPECT_EQ(load(), QStringList());
    EXPECT_EQ(site.requests().size(), 1);
    EXPECT_EQ(stored(), "[]");
}

TEST_F(ContentLoading, AChapterCutOffInTransitIsAFailedRequestAndNotKept) {
    QByteArray page;
    for (int number = 1; number <= 40; ++number) page += u"<p>第%1段</p>"_s.arg(number).toUtf8();
    const QByteArray deflated = qCompress(page).mid(4);  // Without the length that Qt puts in front.
    const auto answer = [](const QByteArray& body) {
        return SiteReply{.headers = {{"Content-Type", "text/html"}, {"Content-Encoding", "deflate"}}, .body = body};
    };
    // Half of the stream can still decode to some first paragraphs. Taking them would leave a
    // shortened chapter in the cache until it goes stale.
    site.route("/0", answer(deflated.left(deflated.size() / 2)));
    try {
        load();
        ADD_FAILURE() << "a cut chapter was taken";
    } catch (const HttpError& error) {
        EXPECT_TRUE(Utils::getExceptionMessage(error).startsWith("响应错误!")) << errorText(error).toStdString();
    }
    EXPECT_EQ(stored(), "");

    site.route("/0", answer(deflated));
    EXPECT_EQ(load()->size(), 40);
}

TEST_F(ContentLoading, NeverLosesAChapterOfALocalBook) {
    item.siteId = kLocalBookSiteId;
    // Neither the age of 400 days nor the clearing may remove this text, since there is no site to
    // fetch it from again.
    store(R"(["only copy"])", 400 * kDay);
    await(ContentManage::clearContent(item));
    EXPECT_EQ(load(), QStringList{"only copy"});

    item.durChapterIndex = 1;  // As after a restore, which brings back no book text.
    EXPECT_THROW(load(), MissingBookTextError);
    EXPECT_TRUE(site.requests().isEmpty());
}

TEST_F(ContentLoading, FetchesOneChapterAheadAlsoFromTheCache) {
    store(R"(["cached"])", 0);
    EXPECT_EQ(load(true), QStringList{"cached"});
    // The next chapter is fetched in the background after load has returned, so the test waits for
    // its entry before moving on to it.
    ASSERT_TRUE(waitUntil([&] { return ContentManage::isCacheContent(1, item); }));
    item.durChapterIndex = 1;
    EXPECT_EQ(load(), QStringList{"/1"});
    EXPECT_EQ(site.requests().size(), 1);
}

TEST_F(ContentLoading, AChapterThatCannotBeFetchedAheadIsNoFailure) {
    site.route("/1", SiteReply{.status = 500});
    // A message handler is a plain function pointer, so the lambda cannot capture and the list has
    // to be static.
    static QStringList printed;
    const auto before = qInstallMessageHandler([](QtMsgType, const auto&, const QString& text) { printed += text; });
    EXPECT_EQ(load(true), QStringList{"/0"});
    // The result is kept and checked later, so that the earlier handler is put back whether or not
    // the message came.
    const bool told = waitUntil([] { return !printed.filter("not fetched ahead").isEmpty(); });
    qInstallMessageHandler(before);
    EXPECT_TRUE(told);
    EXPECT_TRUE(printed.filter("background task failed").isEmpty()) << printed.join('\n');
    EXPECT_FALSE(ContentManage::isCacheContent(1, item));
}

}  // namespace
}  // namespace qoru
