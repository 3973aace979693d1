/*
 * Puts small generated sites on a test server and builds, beside each, the rule that reads it, so
 * markup and selectors have to change together. For the HTML sites a Catalogue serves the book
 * list and detail page, and the add function supplies chapters, content and their rules. Links
 * carry the book id and chapter number, from which the handlers rebuild the text on each request.
 * The API site does without Catalogue: its scripts sign their requests and one handler answers
 * them. Handlers run after the add function has returned, so they hold copies of its local values.
 */
#include "support/sample_sites.h"

#include <QCryptographicHash>

#include <algorithm>

#include "support/media/sample_media.h"
#include "utils/json.h"

namespace qoru::sample {

namespace {

constexpr int kForbidden = 403;
const QString kApiToken = u"t0k3n"_s;

/// The script that turns the address of a detail page into that of its chapter list.
const QString kChapterListUrl = u"@js:return result.replace('/book?', '/chapters?')"_s;

QString nameOf(Charset charset) {
    return charset == Charset::gbk ? u"gbk"_s : u"utf-8"_s;
}

int number(const SiteRequest& request, const QString& name) {
    // toInt gives 0 for text that is no number, and the lower bound turns that, like a negative
    // number, into 1. Handlers can then subtract 1 from a page or chapter without going below the
    // first.
    return std::max(1, request.query(name).toInt());
}

QList<Book> pageOf(const QList<Book>& found, qint64 page) {
    // With 24 books, page 3 starts at index 20 and holds the last four; a page past the end is
    // empty.
    return found.mid((page - 1) * kBooksPerPage, kBooksPerPage);
}

/// The chapters on one page of a list, each as `entry` with its number and its title filled in.
QString chapterEntries(const QString& entry, int page) {
    QString entries;
    // The last page is cut short: page 3 runs from 41 to min(60, 45) = 45. On page 4 the loop
    // would start at 61 and add nothing.
    const int last = std::min(page * kChaptersPerPage, kChapterCount);
    for (int chapter = (page - 1) * kChaptersPerPage + 1; chapter <= last; ++chapter) {
        // One arg call fills both markers in a single pass, so `entry` must keep %1 for the number
        // and %2 for the title.
        entries += entry.arg(QString::number(chapter), chapterTitle(chapter));
    }
    return entries;
}

// With no further page the text is empty and the rule's a.next finds nothing. `url` must already
// contain a query, because the page is appended with an ampersand.
QString nextLink(bool exists, const QString& url, int page) {
    return exists ? uR"(<a class="next" href="%1&amp;page=%2">下一页</a>)"_s.arg(url).arg(page + 1) : QString();
}

QString nextChaptersLink(const QString& url, int page) {
    return nextLink(page * kChaptersPerPage < kChapterCount, url, page);
}

SiteRule ruleOf(const TestSite& site, const QString& folder, const QString& name, qint64 siteType) {
    SiteRule rule;
    rule.siteId = u"sample-"_s + folder.sliced(1);
    rule.siteName = name;
    rule.host = site.url();
    rule.siteType = siteType;
    return rule;
}

/// The pages that the novel sites and the video site have in common.
class Catalogue {
public:
    Catalogue(TestSite& site, QString folder, Charset charset)
        : site_(site), folder_(std::move(folder)), charset_(charset) {}

    /// `page` gives the body of the page at this name in the folder.
    void serve(const QString& name, const std::function<QString(const SiteRequest&)>& page) const {
        site_.route(folder_ + name, [page, charset = charset_](const SiteRequest& request) {
            const QString html =
                uR"(<!DOCTYPE html><html><head><meta charset="%1"></head><body>%2</body></html>)"_s.arg(nameOf(charset),
                                                                                                        page(request));
            return SiteReply::bytes(encodeText(html, charset), "text/html");
        });
    }

    /// Serves the lists and the detail pages, and gives a rule that reads them.
    SiteRule add(const QString& name, qint64 siteType) const {
        // Captures a copy of the catalogue, since the add functions keep theirs in a local
        // variable that is gone when a request arrives. The copy still refers to the test site,
        // which must outlive it.
        serve(u"/list"_s, [*this](const SiteRequest& request) { return listPage(request); });
        serve(u"/book"_s, [*this](const SiteRequest& request) { return bookPage(book(number(request, u"id"_s))); });

        SiteRule rule = ruleOf(site_, folder_, name, siteType);
        rule.searchRule = listRule(uR"({"url": "%1/list?page=$pageIndex&q=$keyWord", "encoding": "%2"})"_s);
        rule.discoverRules.emplace();
        for (const QString& genre : genres()) {
            // The genre goes in with replace, because arg would fill the lowest marker, %1, which
            // listRule still needs for the folder. A tab is thus a search with the genre as its
            // keyword.
            SearchRule tab = listRule(
                uR"(@js:return {url: `%1/list?order=${params.filters?.order}&page=${params.pageIndex}&q=%3`,
                               encoding: '%2'})"_s.replace(u"%3"_s, genre));
            // In the raw string \n stays two characters, which JSON reads as a line break.
            // listPage acts on `new`; `old` leaves the books in id order.
            tab.moreKeys = uR"({"requestFilters": "order\n最早::old\n最新::new"})"_s;
            rule.discoverRules->append({genre, rule.discoverRules->size(), tab});
        }
        // The detail page writes 作者： before the author's name. The pattern after ## matches that
        // label and has to follow any change to it.
        rule.detailRule = {.cover = u"//img[@id='cover']/@src"_s,
                           .tags = u"#genre@text"_s,
                           .author = u"#author@text##^作者："_s,
                           .desc = u"//div[@id='intro']/text()"_s};
        return rule;
    }

    /// Serves a plain list of links to /read, and gives the rule that reads it.
    ChapterRule addChapterList() const {
        serve(u"/chapters"_s, [folder = folder_](const SiteRequest& request) {
            const QString id = QString::number(number(request, u"id"_s));
            const int page = number(request, u"page"_s);
            const QString entry =
                uR"(<li><a href=")"_s + folder + u"/read?id="_s + id + uR"(&amp;chapter=%1">%2</a></li>)"_s;
            return u"<ol>"_s + chapterEntries(entry, page) + u"</ol>"_s +
                   nextChaptersLink(folder + u"/chapters?id="_s + id, page);
        });
        return {.requestUrl = kChapterListUrl,
                .list = u"ol a"_s,
                .title = u"text"_s,
                .url = u"href"_s,
                .nextUrl = u"a.next@href"_s};
    }

private:
    SearchRule listRule(const QString& requestUrl) const {
        return {.requestUrl = requestUrl.arg(folder_, nameOf(charset_)),
                .list = u"ul.books > li"_s,
                .title = u"h3@text"_s,
                .author = u".author@text"_s,
                .cover = u"img@src"_s,
                .tags = u".genre@text"_s,
                .desc = u"p@text"_s,
                .lastChapter = u".latest@text"_s,
                .detailUrl = u"h3 a@href"_s};
    }

    QString listPage(const SiteRequest& request) const {
        // Read from the raw target, because the percent-encoded bytes are in the site's own
        // charset, which may be GBK. The address must contain &q= as its last part, since whatever
        // follows belongs to the keyword.
        const QByteArray keyword = request.target.mid(request.target.indexOf("&q=") + 3);
        QList<Book> found = booksMatching(decodeText(QByteArray::fromPercentEncoding(keyword), charset_));
        // Reversing before the page is cut applies `new` to the whole result: the tab 武侠 then
        // starts with book 21 instead of book 1.
        if (request.query(u"order"_s) == u"new") std::ranges::reverse(found);
        QString entries;
        for (const Book& book : pageOf(found, number(request, u"page"_s))) {
            entries +=
                uR"(<li><img src="/covers/%2.png"><h3><a href="%1/book?id=%2">%3</a></h3>
                <span class="author">%4</span><span class="genre">%5</span><p>%6</p><i class="latest">%7</i></li>)"_s
                    .arg(folder_, QString::number(book.id), book.title, book.author, book.genre, book.description,
                         chapterTitle(kChapterCount));
        }
        return uR"(<ul class="books">%1</ul>)"_s.arg(entries);
    }

    static QString bookPage(const Book& book) {
        return uR"(<h1>%2</h1><img id="cover" src="/covers/%1.png"><p id="author">作者：%3</p><p id="genre">%4</p>
            <div id="intro">%5</div>)"_s.arg(QString::number(book.id), book.title, book.author, book.genre,
                                             book.description);
    }

    TestSite& site_;
    QString folder_;
    Charset charset_;
};

Json bookJson(const Book& book) {
    return {{"id", book.id},
            {"name", book.title},
            {"author", book.author},
            {"tags", book.genre + u",连载"_s},
            {"intro", book.description}};
}

Json apiAnswer(const QString& action, const Json& query) {
    // Looked up for every action, even for search, which does not use it. A missing or unknown id
    // gives book 1.
    const Book& asked = book(query.value("id", 1));
    Json data = Json::array();
    if (action == u"search") {
        for (const Book& found : pageOf(booksMatching(query.value("keyword", QString())), query.value("page", 1))) {
            data.push_back(bookJson(found));
        }
    } else if (action == u"chapters") {
        for (int chapter = 1; chapter <= kChapterCount; ++chapter) {
            // The key joins book and chapter, such as 3-12. The content rule's script splits it at
            // the hyphen and sends both back as numbers.
            data.push_back({{"key", u"%1-%2"_s.arg(asked.id).arg(chapter)}, {"name", chapterTitle(chapter)}});
        }
    } else if (action == u"read") {
        // The content rule splits the decoded text at line breaks, so a paragraph must not contain
        // one.
        data = paragraphs(asked, query.value("chapter", 1)).join(u'\n').toUtf8().toBase64().toStdString();
    } else {
        data = bookJson(asked);
    }
    return {{"data", data}};
}

}  // namespace

SiteRule addNovelSite(TestSite& site, Charset charset) {
    const bool isGbk = charset == Charset::gbk;
    const QString folder = isGbk ? u"/gbk"_s : u"/novel"_s;
    const Catalogue catalogue(site, folder, charset);
    // Serves a list of its own, because `updateTime` needs a time in each entry, which the markup
    // of addChapterList does not have.
    catalogue.serve(u"/chapters"_s, [folder](const SiteRequest& request) {
        const QString id = QString::number(number(request, u"id"_s));
        const int page = number(request, u"page"_s);
        const QString entry = uR"(<dd><a href=")"_s + folder + u"/read?id="_s + id +
                              uR"(&amp;chapter=%1">%2</a><time>2024-05-01</time></dd>)"_s;
        return u"<dl>"_s + chapterEntries(entry, page) + u"</dl>"_s +
               nextChaptersLink(folder + u"/chapters?id="_s + id, page);
    });
    catalogue.serve(u"/read"_s, [folder](const SiteRequest& request) {
        const Book& read = book(number(request, u"id"_s));
        const int chapter = number(request, u"chapter"_s);
        const int page = number(request, u"page"_s);
        const QStringList all = paragraphs(read, chapter);
        // The 30 paragraphs split into 15 and 15; with an odd number the second half would take
        // the extra one. Any page but the first shows the second half.
        const QStringList shown = page == 1 ? all.first(all.size() / 2) : all.sliced(all.size() / 2);
        return uR"(<div id="text"><p>%1</p></div>)"_s.arg(shown.join(u"</p><p>"_s)) +
               nextLink(page == 1, u"%1/read?id=%2&amp;chapter=%3"_s.arg(folder).arg(read.id).arg(chapter), page);
    });

    SiteRule rule = catalogue.add(isGbk ? u"老书屋"_s : u"青石书屋"_s, SiteType::novel);
    rule.chapterRule = {.requestUrl = kChapterListUrl,
                        .list = u"dl > dd"_s,
                        .title = u"a@text"_s,
                        .url = u"a@href"_s,
                        .nextUrl = u"a.next@href"_s,
                        .updateTime = u"time@text"_s};
    rule.contentRule = {.content = u"#text p@text"_s, .nextUrl = u"a.next@href"_s};
    return rule;
}

SiteRule addApiSite(TestSite& site) {
    // This path also fits the pattern below, whose handler would refuse the unsigned token request
    // with 403, so the exact route has to be the one that answers.
    site.route(u"/api/token"_s, SiteReply::json(jsonEncode({{"token", kApiToken}})));
    site.route(u"/api/*"_s, [](const SiteRequest& request) {
        // The hash covers the body's bytes as received, followed by the token. The script must
        // sign the very text it sends, since a changed space or key order gives another hash.
        const QByteArray sign = QCryptographicHash::hash(request.body + kApiToken.toUtf8(), QCryptographicHash::Md5);
        if (request.header("x-sign") != sign.toHex()) return SiteReply{.status = kForbidden};
        return SiteReply::json(jsonEncode(apiAnswer(request.path().section(u'/', -1), jsonDecodeUtf8(request.body))));
    });

    SiteRule rule = ruleOf(site, u"/api"_s, u"云端书库"_s, SiteType::novel);
    // The rules below call this to build their requests. The token is fetched when the cache holds
    // none, so one cached earlier has to equal kApiToken for the signature to match.
    rule.loadJs =
        uR"(
        async function signed(action, query) {
            let token = await tools.getCache('sample-token');
            if (!token) {
                token = JSON.parse((await tools.http.get(config.host + '/api/token')).body).token;
                await tools.setCache('sample-token', token);
            }
            const body = JSON.stringify(query);
            const headers = {'content-type': 'application/json', 'x-sign': tools.md5Encode(body + token)};
            return {url: '/api/' + action, method: 'POST', body, headers};
        })"_s;
    // `detailUrl` is the bare id and no address: the detail and chapter scripts get it as `result`
    // and turn it into a number with +, as apiAnswer expects.
    rule.searchRule = {
        .requestUrl = u"@js:return signed('search', {keyword: params.keyWord, page: params.pageIndex})"_s,
        .list = u"$.data"_s,
        .title = u"$.name"_s,
        .author = u"$.author"_s,
        .cover = u"/covers/{{$.id}}.png"_s,
        .tags = u"$.tags"_s,
        .desc = u"$.intro"_s,
        .detailUrl = u"$.id"_s};
    // The tags arrive as 武侠,连载 for book 1; the pattern after ## matches from the comma on, which
    // leaves the genre.
    rule.detailRule = {.requestUrl = u"@js:return signed('book', {id: +result})"_s,
                       .cover = u"/covers/{{$.data.id}}.png"_s,
                       .tags = u"$.data.tags##,.*"_s,
                       .author = u"$.data.author"_s,
                       .desc = u"$.data.intro"_s};
    rule.chapterRule = {.requestUrl = u"@js:return signed('chapters', {id: +result})"_s,
                        .list = u"@js:return JSON.parse(result).data"_s,
                        .title = u"$.name"_s,
                        .url = u"@js:return result.key"_s};
    rule.contentRule = {
        .requestUrl =
            u"@js:const [id, chapter] = result.split('-').map(Number); return signed('read', {id, chapter})"_s,
        .content = uR"($.data@js:return tools.base64Decode(result).split('\n'))"_s};
    return rule;
}

SiteRule addVideoSite(TestSite& site) {
    const Catalogue catalogue(site, u"/video"_s, Charset::utf8);
    catalogue.serve(u"/chapters"_s, [](const SiteRequest& request) {
        const QString id = QString::number(number(request, u"id"_s));
        const int page = number(request, u"page"_s);
        const auto road = [&](const QString& name, const QString& key) {
            const QString entry = uR"(<a href="/video/play?stream=)"_s + key + u'-' + id + uR"(-%1">%2</a>)"_s;
            return uR"(<section><h2>%1</h2>%2</section>)"_s.arg(name, chapterEntries(entry, page));
        };
        const QString main = road(u"主线"_s, u"main"_s);
        const QString spare = road(u"备用"_s, u"spare"_s);
        // Joining the pages by position would mix the roads from page 2 on, so only the heading of
        // a section tells which road it is.
        return (page % 2 == 1 ? main + spare : spare + main) + nextChaptersLink(u"/video/chapters?id="_s + id, page);
    });
    // The site's address is read once, when the route is added. For stream=main-5-3 the reply ends
    // in /video/streams/main-5-3.mp4, which the route below serves.
    site.route(u"/video/play"_s, [streams = site.url(u"/video/streams/"_s)](const SiteRequest& request) {
        return SiteReply::bytes((streams + request.query(u"stream"_s) + u".mp4"_s).toUtf8(), "text/plain");
    });

    serveMedia(site, u"/video/streams/*"_s, Media::film);

    SiteRule rule = catalogue.add(u"灯塔影院"_s, SiteType::video);
    // The next link stands outside the sections, so looking for `a` within a road does not take it
    // for an episode.
    rule.chapterRule = {.requestUrl = kChapterListUrl,
                        .list = u"a"_s,
                        .title = u"text"_s,
                        .url = u"href"_s,
                        .nextUrl = u"a.next@href"_s,
                        .roads = u"section"_s,
                        .roadName = u"h2@text"_s};
    // The play page answers with the stream's address, which is taken as it stands.
    rule.contentRule = {.requestUrl = u"$result"_s};
    return rule;
}

SiteRule addWebPageSite(TestSite& site) {
    const Catalogue catalogue(site, u"/web"_s, Charset::utf8);
    catalogue.serve(u"/read"_s, [](const SiteRequest& request) {
        const Book& read = book(number(request, u"id"_s));
        const int chapter = number(request, u"chapter"_s);
        return uR"(<nav>首页 · 专栏</nav><article><h2>%1</h2><img src="/covers/%2.png"><p>%3</p></article>)"_s.arg(
            chapterTitle(chapter), QString::number(read.id), paragraphs(read, chapter).join(u"</p><p>"_s));
    });

    SiteRule rule = catalogue.add(u"晨光专栏"_s, SiteType::rss);
    rule.chapterRule = catalogue.addChapterList();
    rule.contentRule = {.content = u"article@outerHtml"_s};
    return rule;
}

SiteRule addComicSite(TestSite& site) {
    const Catalogue catalogue(site, u"/comic"_s, Charset::utf8);
    // Names book, chapter and picture in each address: /comic/pages/5-3-1.png is the first picture
    // in chapter 3 of book 5.
    catalogue.serve(u"/read"_s, [pages = site.url(u"/comic/pages/"_s)](const SiteRequest& request) {
        const QString chapter = u"%1-%2"_s.arg(number(request, u"id"_s)).arg(number(request, u"chapter"_s));
        QString pictures;
        for (int picture = 1; picture <= kPicturesPerChapter; ++picture) {
            pictures += uR"(<img src="%1%2-%3.png">)"_s.arg(pages, chapter, QString::number(picture));
        }
        return pictures;
    });

    SiteRule rule = catalogue.add(u"纸鸢漫画"_s, SiteType::manga);
    // Must come after catalogue.add, as the script is appended to the cover selectors set there.
    // It turns /covers/5.png into /comic/covers/5.png; search, detail and each tab hold a selector
    // of their own.
    const QString scrambled = u"@js:return '/comic' + result"_s;
    *rule.searchRule->cover += scrambled;
    *rule.detailRule->cover += scrambled;
    for (DiscoverRule& tab : *rule.discoverRules) *tab.searchRule->cover += scrambled;
    // XOR with the same key undoes itself: b ^ 90 ^ 90 = b. Without the cast, arg would take the
    // char as text and write the letter Z into the script.
    rule.coverDecryptJs = u"return JSON.stringify({bytes: coverParam.bytes.map(b => b ^ %1)})"_s.arg(int(kScrambleKey));
    rule.chapterRule = catalogue.addChapterList();
    rule.contentRule = {.content = u"img@src"_s};
    return rule;
}

SiteRule addAudioSite(TestSite& site) {
    const Catalogue catalogue(site, u"/audio"_s, Charset::utf8);
    catalogue.serve(u"/read"_s, [](const SiteRequest& request) {
        return uR"(<audio src="/audio/tracks/%1.mp3"></audio>)"_s.arg(number(request, u"chapter"_s));
    });
    site.route(u"/audio/tracks/*"_s, [](const SiteRequest& request) {
        // Asks only whether the header is there and does not compare its value.
        return request.header("referer") ? mediaReply(request, Media::tune) : SiteReply{.status = kForbidden};
    });

    SiteRule rule = catalogue.add(u"晚风电台"_s, SiteType::audio);
    rule.chapterRule = catalogue.addChapterList();
    // Gives the address, a comma and the headers as JSON; without the Referer the track route
    // answers 403.
    rule.contentRule = {
        .content = u"audio@src@js:return config.host + result + ',' + JSON.stringify({Referer: config.host})"_s};
    return rule;
}

}  // namespace qoru::sample
