/*
 * Builds small EPUB archives in memory, writes them to the home directory and checks the chapters,
 * paragraphs and pictures read back from them. Most tests pass three documents and a table of
 * contents to one archive builder, then compare a flattened string of names and texts. Others
 * compare single paragraphs, the stored book with its cached pictures, or the error text for files
 * that cannot be read. The spine, manifest and paths are the same in nearly all of them, so a test
 * differs only in its documents and extra entries.
 */
#include "page/local_improt/epub_book.h"

#include <QDir>
#include <QtEndian>

#include "api/content_manage.h"
#include "database/cache_data_item_manage.h"
#include "database/favorite_manage.h"
#include "database/item_records.h"
#include "net_image/network_picture_provider.h"
#include "page/local_improt/local_book.h"
#include "page/local_improt/text_book.h"
#include "support/library_fixture.h"
#include "support/sample_pictures.h"
#include "support/testing.h"
#include "utils/files.h"
#include "utils/zip_archive.h"

namespace qoru {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The head carries a title, a self-closed script and a style rule on purpose: none of them may
// turn up in a chapter, and the script must not swallow what follows it.
QByteArray page(const QByteArray& body) {
    return R"(<?xml version="1.0"?><!DOCTYPE html><html><head><title>页名</title><script src="a.js"/>)"
           "<style>p { color: red }</style></head><body>" +
           body + "</body></html>";
}

// Title and link are pasted in unescaped, so a test can pass an entity reference through, but a
// link must not hold a single quote. Nested points go in as inner, after the link of their parent.
QByteArray point(const QByteArray& title, const QByteArray& link, const QByteArray& inner = {}) {
    return "<navPoint><navLabel><text>" + title + "</text></navLabel><content src='" + link + "'/>" + inner +
           "</navPoint>";
}

// The prologue stands before the root element, which is where a DOCTYPE has to be.
ZipEntry ncx(const QByteArray& points, const QByteArray& prologue = {}) {
    return {"OPS/toc/toc.ncx", prologue + "<ncx><navMap>" + points + "</navMap></ncx>"};
}

/// The spine is "a", "第 二" and "c" in OPS/text; the contents are among the `further` entries.
QByteArray epub(const std::array<QByteArray, 3>& documents, QList<ZipEntry> further) {
    // The package is awkward on purpose. The manifest order differs from the spine, one href is
    // percent-encoded and another starts with "./", elements carry a namespace prefix, and the
    // spine names "a" twice although its text may appear once. The manifest also lists nav.xhtml,
    // cover and toc.ncx whether or not a test supplies them, so a missing contents file has to be
    // tolerated.
    further += {
        {"META-INF/container.xml",
         "<container><rootfiles><rootfile full-path='OPS/book.opf'/></rootfiles></container>"},
        {"OPS/book.opf", R"(<opf:package><opf:manifest>
            <opf:item id="c" href="text/c.xhtml" media-type="application/xhtml+xml"/>
            <opf:item id="a" href="./text/a.xhtml" media-type="application/xhtml+xml"/>
            <opf:item id="b" href="text/%E7%AC%AC%20%E4%BA%8C.xhtml" media-type="application/xhtml+xml"/>
            <opf:item id="ncx" href="toc/toc.ncx" media-type="application/x-dtbncx+xml"/>
            <opf:item id="nav" href="nav.xhtml" media-type="application/xhtml+xml" properties="scripted nav"/>
            <opf:item id="cover" href="img/b.jpg" media-type="image/jpeg"/>
            </opf:manifest><opf:metadata><opf:meta name="cover" content="cover"/></opf:metadata><opf:spine toc="ncx">
            <opf:itemref idref="a"/><opf:itemref idref="b"/><opf:itemref idref="c"/><opf:itemref idref="a"/>
            </opf:spine></opf:package>)"},
        {"OPS/text/a.xhtml", documents[0]},
        {"OPS/text/第 二.xhtml", documents[1]},
        {"OPS/text/c.xhtml", documents[2]},
    };
    return packZip(further);
}

// Gives each chapter as its name in brackets followed by its text. Whitespace is collapsed, so a
// paragraph break shows as one space and line structure has to be tested elsewhere. Each call
// overwrites the same file.
QString outline(const QByteArray& file) {
    const QString path = QDir::home().filePath("book.epub");
    writeFile(path, file);
    QString result;
    for (const BookChapter& chapter : parseEpub(path, "书", [](qsizetype n) { return u"图%1"_s.arg(n); }).chapters)
        result += '[' + chapter.name + ']' + chapter.text.simplified();
    return result;
}

TEST(EpubBook, AChapterRunsFromItsTargetToTheNext) {
    // Exercises target lookup: a ">" inside an attribute value, spaces around "=", an anchor given
    // by name instead of id, and the same id inside a comment, which must not count. The paragraph
    // that merely repeats the title 雪 is dropped with the heading, while "雨 & <风>" stays because
    // it says more than its title.
    const std::array documents{
        page("<p>题记</p><h1 id='v'>卷一</h1><h2 title='a>b' id = \"雪\">雪</h2><p>雪</p><p>雪下了一夜。</p>"),
        page("<p>天亮了。</p><!-- <p id='r'>注</p> --><a name='r'/><h2>雨</h2><p>雨 &amp; <![CDATA[<风>]]></p>"),
        page("<p>雨停了。<br>完<img src='a.png'/></p>"),
    };
    const ZipEntry epub2 =
        ncx(point("卷一", "../text/a.xhtml#v",
                  point(" 雪\n", "../text/a.xhtml#%E9%9B%AA") + point("雨", "../text/第%20二.xhtml#r")));
    // The landmarks list must be ignored, or 尾 would open a chapter. The unlinked label 上 has no
    // target and adds nothing to a name. The links mix an absolute path with unencoded characters.
    const ZipEntry epub3{"OPS/nav.xhtml", page(R"(<nav epub:type="landmarks"><a href="text/c.xhtml">尾</a></nav>
        <nav epub:type="toc"><ol><li><a href="text/a.xhtml#v">卷一</a><ol><li><span>上</span><ol>
        <li><a href="/OPS/text/a.xhtml#雪"><b>雪</b></a></li><li><a href="text/第 二.xhtml#r">雨</a></li>
        </ol></li></ol></li></ol></nav>)")};
    // 题记 lies before the first target and so goes to a chapter named after the book. 卷一 has
    // nothing but its heading before 雪 starts, so the two names are joined. 雪 then runs on into
    // the second document until the anchor of 雨. The picture keeps its written source because the
    // archive has no such file.
    const QString expected = "[书]题记[卷一 雪]雪下了一夜。 天亮了。[雨]雨 & <风> 雨停了。 完 <img src=\"a.png\">";
    EXPECT_EQ(outline(epub(documents, {epub2})), expected);
    // With both kinds of contents present the navigation document wins; otherwise a chapter named
    // 旧 would appear.
    EXPECT_EQ(outline(epub(documents, {epub3, ncx(point("旧", "../text/a.xhtml"))})), expected);
}

TEST(EpubBook, DropsTheChaptersOwnHeadingHoweverItIsSpaced) {
    // Heading and contents title differ only in their spacing: no-break spaces, doubled spaces or
    // an ideographic space against plain ones. The last document guards the other side, since a
    // paragraph that only begins with the title is text and must stay.
    const std::array documents{
        page("<div class='titlepage'><h2 class='title'><a id='x'></a>2.1.&nbsp;概览</h2></div><p>甲</p>"),
        page("<h2>Chapter&nbsp;1.&nbsp; 概览</h2><p>乙</p>"),
        page("<h1>第三章　雨</h1><p>第三章 雨停了</p>"),
    };
    const QByteArray points = point("2.1. 概览", "../text/a.xhtml") +
                              point("Chapter 1. 概览", "../text/第%20二.xhtml") +
                              point(" 第三章 雨 ", "../text/c.xhtml");
    EXPECT_EQ(outline(epub(documents, {ncx(points)})), "[2.1. 概览]甲[Chapter 1. 概览]乙[第三章 雨]第三章 雨停了");
}

/// Markup as three kinds of tools write it: wrapped lines inside paragraphs, nested blocks, spans.
const std::array<QByteArray, 3> kWrappedBooks{
    page(R"(<div class="chapter"><div class="titlepage"><div><div><h2 class="title"><a id="ch01"></a>1. Getting
  Started</h2></div></div></div>
  <p>Please make sure that the arguments of the <code class="option">-b</code>,
  <code class="option">-f</code> and
  <code class="option">-w</code> options are
  quoted.</p><div class="itemizedlist"><ul class="itemizedlist"><li class="listitem"><p>First
  item</p></li><li class="listitem"><p>Second
  item</p></li></ul></div>
<pre class="programlisting">$ make
  $ make   install
</pre><table><tr><td>a</td><td>b</td></tr></table></div>)"),
    page(R"(<section id="intro"><h1>简介<a class="headerlink" href="#intro" title="链接">¶</a></h1>
<p>请确保将 <code class="docutils literal"><span class="pre">-b</span></code>、-f、-l 和
-w 选项的参数使用引号合适地保护起来。</p>
<div class="highlight-default"><div class="highlight"><pre><span></span>tar -cf a.tar
</pre></div></div>
<ol class="arabic simple"><li><p>第一步</p></li><li><p>第二
步：<em>保存</em>
。</p></li></ol><dl><dt>术语</dt><dd><p>解释</p></dd></dl></section>)"),
    page(R"(<div class="WordSection1"><p class="MsoNormal"><span lang="EN-GB">It was a bright
cold day in April,&nbsp; and the clocks</span><span> were striking
thirteen.</span></p><p class="MsoNormal">Line one<br/>Line two<br/></p><p class="MsoNormal">&nbsp;</p>
<h2>Part&#160;Two</h2><p class="MsoNormal" style="text-indent:2em">　　中文段落，换行在
中间。</p><blockquote><div>引文<br/><br/>第二行</div></blockquote></div>)"),
};

// Line breaks in the source are not paragraph breaks. Between Latin words a wrapped line becomes a
// space, between Chinese characters nothing (第二 and 步 give 第二步), and between Chinese and Latin a
// space again. Blank paragraphs and doubled breaks leave no empty entries, table cells are joined
// by a space, and the ¶ header link vanishes. Without contents all three documents form one
// chapter, whose text ends in a line break, hence the final empty string.
TEST(EpubBook, ParagraphsArriveAsTheAuthorWroteThem) {
    const QString path = QDir::home().filePath("wrapped.epub");
    writeFile(path, epub(kWrappedBooks, {}));
    const QString text = parseEpub(path, "书", {}).chapters.at(0).text;
    EXPECT_THAT(paragraphsOf(text),
                testing::ElementsAreArray({
                    "1. Getting Started",
                    "Please make sure that the arguments of the -b, -f and -w options are quoted.",
                    "First item",
                    "Second item",
                    "<pre>$ make</pre>",
                    "<pre>  $ make   install</pre>",
                    "a b",
                    "简介",
                    "请确保将 -b、-f、-l 和 -w 选项的参数使用引号合适地保护起来。",
                    "<pre>tar -cf a.tar</pre>",
                    "第一步",
                    "第二步：保存。",
                    "术语",
                    "解释",
                    "It was a bright cold day in April,\u00A0and the clocks were striking thirteen.",
                    "Line one",
                    "Line two",
                    "Part\u00A0Two",
                    "中文段落，换行在中间。",
                    "引文",
                    "第二行",
                    "",
                }));
}

// Each line of preformatted text becomes a paragraph of its own, marked as such so that its spaces
// survive. The line break right after the opening tag is dropped, CRLF counts as one break and an
// empty line is kept. Tabs run to the next multiple of eight columns: after "}" that takes seven
// spaces, at the start of a line eight. Outside the block runs of spaces still shrink to one.
TEST(EpubBook, KeepsPreformattedTextAsWritten) {
    const QString path = QDir::home().filePath("code.epub");
    const QByteArray code =
        "<p>例如：</p><pre class='programlisting'>\nint main() {\r\n    return  0;"
        "\n\n}\t<span>// 完</span><br/>\t&lt;end&gt;</pre><p>后文  在此</p>";
    writeFile(path, epub({page(code), "", ""}, {}));
    EXPECT_THAT(paragraphsOf(parseEpub(path, "书", {}).chapters.at(0).text),
                ElementsAre("例如：", "<pre>int main() {</pre>", "<pre>    return  0;</pre>", "<pre></pre>",
                            "<pre>}       // 完</pre>", "<pre>        <end></pre>", "后文 在此", ""));
}

using LocalEpubs = LibraryTest;

// Counts the whole cache, texts and pictures alike, so the numbers below hold only while one book
// is stored.
qsizetype cachedEntries() {
    return CacheDataItemManage::collection().ids().size();
}

TEST_F(LocalEpubs, KeepTheirPicturesAndCoverAndLoseThemWithTheBook) {
    const std::array documents{
        page("<p>甲</p><img src='../img/a.png' alt='a'/><p>乙<img src='gone.png'/></p><img src='../img/a.png'/>"),
        page(R"(<svg xmlns:xlink="http://www.w3.org/1999/xlink"><image xlink:href="../img/b.jpg"/></svg>)"),
        page("<p>丙</p>"),
    };
    const QString path = QDir::home().filePath("图书.epub");
    writeFile(path, epub(documents, {{"OPS/img/a.png", samplePicture({40, 30})},
                                     {"OPS/img/b.jpg", samplePicture({60, 90}, Qt::blue, "jpg")}}));
    const LocalBook book = await(readLocalBook(path, "epub"));
    // a.png is used twice but held once; pictures are numbered by first use, giving a.png 0 and
    // b.jpg 1. The missing gone.png gets no number.
    ASSERT_EQ(book.pictures.size(), 2);
    const QString a = CacheDataItem::bookPictureUrl(path, 0);
    const QString b = CacheDataItem::bookPictureUrl(path, 1);
    SearchItem item = await(storeLocalBook(book));
    EXPECT_EQ(item.cover, b);
    // One chapter text and two pictures. The cover is b.jpg, which the text also uses, so it needs
    // no entry of its own.
    EXPECT_EQ(cachedEntries(), 3);

    item.durChapterIndex = 0;
    const QString tag = uR"(<img src="%1">)"_s;
    // A picture inside a paragraph is split off into a paragraph of its own, as 乙 and gone.png
    // show.
    EXPECT_THAT(await(ContentManage::loadContent(item)).value(),
                ElementsAre("甲", tag.arg(a), "乙", tag.arg("gone.png"), tag.arg(a), tag.arg(b), "丙", ""));
    for (const auto& [url, size] : {std::pair(a, QSize(40, 30)), std::pair(b, QSize(60, 90))}) {
        EXPECT_EQ(await(measurePicture({PhotoItem::parse(url)})), size);
    }
    EXPECT_THROW(await(measurePicture({PhotoItem::parse(u"gone.png"_s)})), Error);

    // Its pictures follow it to another address.
    const auto moved = std::make_shared<SearchItem>(item);
    const QString elsewhere = QDir::home().filePath("别处.epub");
    // Only the address is changed here. The cover, the links inside the text and the cached
    // pictures must all follow, because picture addresses are derived from the book's address. The
    // count stays at three, so nothing is left under the old one.
    await(ItemRecords::update(moved, [&](SearchItem& target) { target.url = elsewhere; }));
    const QString movedA = CacheDataItem::bookPictureUrl(elsewhere, 0);
    EXPECT_EQ(moved->cover, CacheDataItem::bookPictureUrl(elsewhere, 1));
    EXPECT_EQ(FavoriteManage::isFavorite(*moved).value().searchItem->cover, moved->cover);
    EXPECT_EQ(await(ContentManage::loadContent(*moved)).value().at(1), tag.arg(movedA));
    EXPECT_EQ(await(measurePicture({PhotoItem::parse(movedA)})), QSize(40, 30));
    EXPECT_EQ(cachedEntries(), 3);

    await(ItemRecords::removeFavorite(moved));
    EXPECT_EQ(cachedEntries(), 0);
}

TEST(EpubBook, OddContentsLoseAndRepeatNoText) {
    const QString wide = u"\uFEFF<p>丙</p>"_s;
    // The second document never closes its paragraph, and the third is UTF-16 with a byte order
    // mark and no surrounding page; wide.size() counts 16-bit units, hence the doubling.
    const std::array documents{page("<p>甲</p>"), page("<p>乙"),
                               QByteArray(reinterpret_cast<const char*>(wide.utf16()), wide.size() * 2)};
    const QByteArray first = point("一", "../text/a.xhtml");
    const struct {
        QByteArray points;
        QString expected;
    } cases[] = {
        {"", "[书]甲 乙 丙"},
        {point("三", "../text/c.xhtml") + first, "[三]丙[一]甲 乙"},
        {point("卷", "../text/a.xhtml", first), "[卷 一]甲 乙 丙"},
        {first + point("", "../text/c.xhtml") + point("外", "http://127.0.0.1/c.xhtml"), "[一]甲 乙 丙"},
        {first + point("二", "../text/a.xhtml#gone") + point("三", "../text/c.xhtml#gone"), "[一]甲 乙[三]丙"},
    };
    for (const auto& c : cases) EXPECT_EQ(outline(epub(documents, {ncx(c.points)})), c.expected);
}

TEST(EpubBook, APartWithoutTextOfItsOwnOpensItsFirstChapter) {
    const std::array documents{
        page("<h1>第一部分 上卷</h1><h2>第一章 起</h2><p>甲</p>"),
        page("<h2>第二章 承</h2><p>乙</p>"),
        page("<h1>第二部分 下卷</h1><p>丙</p>"),
    };
    const QByteArray points =
        point("第一部分 上卷", "../text/a.xhtml",
              point("第一章 起", "../text/a.xhtml") + point("第二章 承", "../text/第%20二.xhtml")) +
        point("第二部分 下卷", "../text/c.xhtml");
    // The first part and its first chapter point at the same place, so their names are joined and
    // both headings removed. The second part has text of its own and stays a chapter by itself.
    EXPECT_EQ(outline(epub(documents, {ncx(points)})), "[第一部分 上卷 第一章 起]甲[第二章 承]乙[第二部分 下卷]丙");
}

TEST(EpubBook, ImportsWhatItHasOfABookThatLacksAFile) {
    const std::array documents{page("<p>甲</p>"), page("<p>乙</p>"), page("<p>丙</p>")};
    const QByteArray points =
        point("一", "../text/a.xhtml") + point("二", "../text/c.xhtml") + point("三", "../text/c.xhtml#x");
    // Old and new name are equally long, so the offsets stored in the archive stay valid. Only the
    // entry's own name changes; the package and contents still refer to a.xhtml by relative paths,
    // which now lead nowhere.
    const QByteArray lacking = epub(documents, {ncx(points)}).replace("OPS/text/a.xhtml", "OPS/text/z.xhtml");
    EXPECT_EQ(outline(lacking), "[一]【此处缺失一部分：书中没有 OPS/text/a.xhtml】 乙[二]丙");
}

TEST(EpubBook, ExpandsNoEntity) {
    const QString secret = QDir::home().filePath("secret");
    writeFile(secret, "密");
    // One entity points to a file outside the book and the other is defined inline. Both must come
    // out as written, in the title as well as in the text; the added "!" keeps the paragraph from
    // equalling the title and being dropped as a heading.
    const QByteArray doctype = "<!DOCTYPE x [<!ENTITY e SYSTEM 'file://" + secret.toUtf8() + "'><!ENTITY f '内'>]>";
    EXPECT_EQ(outline(epub({doctype + "<p>&e;&f;!</p>", "", ""}, {ncx(point("&e;&f;", "../text/a.xhtml"), doctype)})),
              "[&e;&f;]&e;&f;!");
}

/// Has each entry of the central directory declare that size.
QByteArray declaring(quint32 size, QByteArray archive) {
    // In a central directory record the uncompressed size lies 24 bytes after the signature and is
    // little-endian. The archive is taken by value, so the caller's copy keeps its true sizes.
    constexpr qsizetype kSizeOffset = 24;
    for (qsizetype at = 0; (at = archive.indexOf("PK\x01\x02", at + 1)) >= 0;) {
        qToLittleEndian(size, archive.data() + at + kSizeOffset);
    }
    return archive;
}

TEST(EpubBook, SaysWhyAFileCannotBeImported) {
    const std::array documents{page("甲"), page("乙"), page("丙")};
    const QByteArray sound = epub(documents, {});
    const ZipEntry encryption{"META-INF/encryption.xml", "<e><enc:CipherReference URI='OPS/text/c.xhtml'/></e>"};
    const struct {
        QByteArray file;
        const char* reason;
    } cases[] = {
        {sound.first(sound.size() / 2), "不是完整的 ZIP 文件"},
        {packZip({{"a.txt", "甲"}}), "container.xml"},
        {epub(documents, {ncx("<navPoint>")}), "toc.ncx 已损坏"},
        {epub(documents, {encryption}), "书籍已加密"},
        {epub({page("<img src='a.png'/>"), "", ""}, {}), "书中没有文字"},
        {QByteArray(sound).replace("OPS/text/", "OPS/gone/"), "无法解压 OPS/text/a.xhtml"},
        {declaring(200 << 20, sound), "解压后超过 512 MB"},
    };
    for (const auto& c : cases) EXPECT_THAT(thrownText([&] { outline(c.file); }).toStdString(), HasSubstr(c.reason));
}

}  // namespace
}  // namespace qoru
