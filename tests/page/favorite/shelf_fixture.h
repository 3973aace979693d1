/*
 * Sets up a library with one site rule and a local site to match it, for the tests that need
 * favorites. `listing` serves links in the form that the rule reads, and `stored` reads back what
 * became of a book.
 */
#pragma once

#include "database/favorite_manage.h"
#include "database/site_rule_manage.h"
#include "support/books.h"
#include "support/library_fixture.h"
#include "support/test_site.h"

namespace qoru {

/// A library with the rule of the site that `book` names.
class ShelfTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        SiteRule rule{.siteName = "站", .host = site.url()};
        rule.siteId = "site";
        rule.siteType = SiteType::novel;
        // Must fit the links that `listing` writes: the text gives the title and href the address.
        rule.chapterRule = ChapterRule{.list = "a", .title = "text", .url = "href"};
        await(SiteRuleManage::update(rule));
    }

    /// The site's page that lists these chapters.
    static SiteReply listing(const QList<ChapterItem>& chapters) {
        QString links;
        for (const ChapterItem& chapter : chapters) links += u"<a href='%1'>%2</a>"_s.arg(*chapter.url, *chapter.name);
        return SiteReply::html(links);
    }
    static SiteReply listing(int number, int chapterCount) {
        return listing(book(number, chapterCount).chapters->items());
    }

    // Empty when the book is not on the shelf.
    static std::optional<SearchItem> stored(int number) {
        return FavoriteManage::isFavorite(book(number)).value_or(FavoriteItem()).searchItem;
    }

    // `chapter` counts from 0 and must exist in the item's list, as its name is copied from there.
    static SearchItem readAt(SearchItem item, qint64 chapter, qint64 time) {
        item.durChapterIndex = chapter;
        item.durChapter = *item.chapters->at(chapter).name;
        item.lastReadTime = time;
        return item;
    }

    TestSite site;
};

}  // namespace qoru
