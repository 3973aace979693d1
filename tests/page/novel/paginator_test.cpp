/*
 * Checks how a chapter's text becomes pages of lines, and how those are painted. The fixture holds
 * the text, settings and filters; paginate() passes them to buildSpans(), whose ChapterLayout
 * tells the tests about lines, places and heights, and LineShaper and paintPage() turn that layout
 * into glyphs and pixels. Random text with fixed seeds covers the general rules, and small
 * chapters with known measures cover the exact ones. The later tests compare glyphs kept at layout
 * time with lines shaped alone, which must agree to the pixel.
 */
#include "page/novel/layout/paginator.h"

#include <QRandomGenerator>

#include "database/profile.h"
#include "page/novel/layout/line_breaker.h"
#include "page/novel/layout/page_painter.h"
#include "page/novel/layout/shaped_line.h"
#include "page/novel/layout/text_thread.h"
#include "support/library_fixture.h"
#include "support/prose.h"
#include "support/waiting.h"
#include "utils/cancellation.h"
#include "utils/text.h"

namespace qoru {
namespace {

using Kind = PageLine::Kind;

class Pagination : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        setting = ReadSetting::fromProfile(Profile::instance());
    }

    // Keeps the paragraphs in the shared text, so a test sets the title, settings and filters
    // before it calls this. The exact numbers expected below belong to the default size of 360 by
    // 640 and to the profile's initial settings.
    ChapterLayout paginate(const QStringList& paragraphs, QSizeF size = {360, 640}) {
        text.content = paragraphs;
        return buildSpans(text, setting, size, filters);
    }

    ChapterText text{.name = u"第一章"_s};
    ReadSetting setting;
    QList<NovelContentFilter> filters;
};

// Strings together pieces that are hard to break: punctuation that clings to its neighbours,
// surrogate pairs, a combining accent, a tab, right-to-left words, and 70 letters without a place
// to break. A length of 0 gives an empty paragraph.
QString randomParagraph(QRandomGenerator& random) {
    static const QStringList pieces = {u"山"_s,      u"雨欲来"_s, u"风满楼，"_s, u"“好。”"_s, u"……"_s,
                                       u" "_s,       u"word "_s,  u"office"_s,   u"𠮷"_s,     u"😀"_s,
                                       u"e\u0301"_s, u"3.14"_s,   u"\t"_s,       u"שלום "_s,  QString(70, u'w')};
    const int lengths[] = {0, 1, 8, 60, 700};
    QString paragraph;
    for (int n = lengths[random.bounded(5)]; n > 0; --n) paragraph += pieces[random.bounded(pieces.size())];
    return paragraph;
}

void expectInsideTextArea(const ChapterLayout& layout, const LineShaper& shaper, const PageLine& line) {
    EXPECT_LE(line.top + line.height, layout.textArea.height());
    const std::vector<double> edges = shaper.shape(line).edges;
    // Edges are the x positions between clusters, from the start of the line to its end. Half a
    // pixel of overhang is allowed on either side.
    EXPECT_GE(edges.front(), -0.5);
    EXPECT_LE(edges.back(), layout.textArea.width() + 0.5) << layout.textOf(line).toString();
    // A line of one cluster has only two edges and no gap to widen, so it cannot be stretched to
    // the full width.
    if (line.kind == Kind::justified && edges.size() > 2) {
        EXPECT_NEAR(edges.back(), layout.textArea.width(), 0.01);
    }
}

TEST_F(Pagination, KeepsEveryCharacterOnceInOrderAndInsideTheTextArea) {
    // The fixed seed makes each run test the same chapters, so a failing round can be repeated.
    QRandomGenerator random(7);
    const auto between = [&](double low, double high) { return low + random.bounded(high - low); };
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        setting.fontSize = between(15, 40);
        setting.fontSpacing = round % 2 == 0 ? 0 : between(0, 20);
        setting.lineHeight = between(1, 3);
        setting.topPadding = between(5, 80);
        setting.bottomPadding = round % 3 == 0 ? 5 : between(5, 80);
        setting.leftPadding = between(5, 80);
        setting.paragraphPadding = between(0, 50);
        setting.titleInterval = between(5, 200);
        setting.titleTop = between(0, 200);
        setting.titleFontSize = between(15, 50);
        setting.indentation = random.bounded(5);
        setting.titleCenter = round % 4 == 0;
        setting.fontBold = round % 5 == 0;
        // The title grows with the round. In round 0 it is empty, and still counts as the first
        // paragraph in the comparison at the end.
        text.name = randomParagraph(random).left(round);
        QStringList paragraphs(8);
        for (QString& paragraph : paragraphs) paragraph = randomParagraph(random);

        // No character fits the smallest view, so there only the text can be checked.
        const bool tiny = round % 10 == 9;
        const ChapterLayout layout =
            paginate(paragraphs, tiny ? QSizeF(12, 30) : QSizeF(between(360, 1400), between(480, 900)));
        const LineShaper shaper(layout, 1);
        QStringList joined;
        for (const PageLayout& page : layout.pages) {
            double bottom = 0;
            for (const PageLine& line : page.lines) {
                // Offset 0 marks the first line of a paragraph, so the later lines are added to
                // the same entry. A lost, repeated or misplaced character then shows up in the
                // final comparison.
                if (line.start.offset == 0) joined.append(QString());
                joined.last() += layout.textOf(line);
                // A low surrogate at the front would mean that the line before ended in the middle
                // of a character.
                EXPECT_TRUE(line.length == 0 || !layout.textOf(line).front().isLowSurrogate());
                // Compares the line's top with the bottom of the one before and stores its own
                // bottom in the same step, so that lines of a page neither overlap nor run
                // backwards.
                EXPECT_GE(line.top, std::exchange(bottom, line.top + line.height));
                if (!tiny) expectInsideTextArea(layout, shaper, line);
            }
        }
        // Empty paragraphs show only between others.
        while (!paragraphs.isEmpty() && paragraphs.back().isEmpty()) paragraphs.removeLast();
        while (!paragraphs.isEmpty() && paragraphs.front().isEmpty()) paragraphs.removeFirst();
        ASSERT_EQ(joined, QStringList{text.name} + paragraphs);
    }
}

TEST_F(Pagination, FillsLinesAndPagesByTheSettings) {
    EXPECT_EQ(paginate({}).pageCount(), 0);

    // 19 characters fit a line, two of the first being the indentation; the page height is 561.
    const ChapterLayout layout = paginate({QString(5000, u'山'), u"完"_s});
    const std::vector<PageLine>& first = layout.pages[0].lines;
    EXPECT_EQ(first[0].kind, Kind::title);
    // The first body line holds 19 - 2 = 17 characters and starts after two of 18 pixels, at x =
    // 36.
    EXPECT_EQ(std::tuple(first[1].length, first[1].x, first[1].top), std::tuple(17, 36, 50));
    EXPECT_EQ(first.size(), 1 + 19);
    // The first page is left out as it has the title, and the last as it has the remainder. The
    // pages between must be full.
    for (int page = 1; page < layout.pageCount() - 1; ++page) {
        ASSERT_EQ(layout.pages[page].lines.size(), 21);
        for (const PageLine& line : layout.pages[page].lines) ASSERT_EQ(line.length, 19);
    }
    EXPECT_EQ(layout.pages.back().lines.back().kind, Kind::plain);

    const TextPosition place = layout.pages[3].lines[4].start;
    // Five characters further on is still the same line of 19, hence the same page.
    EXPECT_EQ(layout.pageOf({place.paragraph, place.offset + 5}), 3);
    // The two conversions undo each other, and a point 5 pixels down within the line still gives
    // the line's start.
    EXPECT_EQ(layout.positionAt(layout.columnYOf(place) + 5), place);
}

TEST_F(Pagination, MakesNoPageOfAnEmptyLineAtTheEndOfAChapter) {
    // The paragraph fills the first page, on which 19 lines follow the title.
    const QString filling(17 + 18 * 19, u'山');
    const struct {
        QStringList paragraphs;
        int pages;
        int linesOfFirst;
    } cases[] = {
        {splitParagraphs({filling + u'\n'}), 1, 20}, {{filling, QString(), QString()}, 1, 20},
        {{QString(), u"山"_s, QString()}, 1, 2},     {{QString()}, 1, 1},
        {{filling, QString(), u"完"_s}, 2, 20},
    };
    for (const auto& c : cases) {
        const ChapterLayout layout = paginate(c.paragraphs);
        EXPECT_EQ(std::pair(layout.pageCount(), int(layout.pages[0].lines.size())), std::pair(c.pages, c.linesOfFirst))
            << c.paragraphs.size();
        // Empty paragraphs that get no line stay in the list, with the title as one more, so
        // paragraph numbers still match the source text.
        EXPECT_EQ(layout.paragraphs.size(), c.paragraphs.size() + 1);
    }
}

TEST_F(Pagination, SpacesTheLastLineOfAParagraphAsTheOthers) {
    setting.fontSpacing = 3;
    const ChapterLayout layout = paginate({QString(20, u'山')});
    const std::vector<PageLine>& lines = layout.pages[0].lines;
    ASSERT_EQ(std::pair(lines[1].kind, lines.back().kind), std::pair(Kind::justified, Kind::plain));
    const std::vector<double> edges = LineShaper(layout, 1).shape(lines.back()).edges;
    // The last edge is where the line ends, after the last glyph's own advance.
    ASSERT_GE(edges.size(), 4);
    for (size_t i = 1; i + 1 < edges.size(); ++i) {
        // Each glyph advances by its size and the spacing, 18 + 3 = 21, just as if the line were
        // not the last.
        EXPECT_NEAR(edges[i] - edges[i - 1], setting.fontSize + setting.fontSpacing, 0.05) << i;
    }
}

TEST_F(Pagination, HandsOverTheFirstPagesOfTheWholeOnceTheyGoPastThePlace) {
    text.content = prose(10'000, 100);
    const QSizeF size(360, 640);
    // A plain run comes first, to learn where the pages fall and which place to ask for.
    const ChapterLayout plain = buildSpans(text, setting, size, filters);
    const int last = plain.pageCount() - 1;
    ASSERT_GE(last, 10);
    for (const int page : {0, 4, last}) {
        SCOPED_TRACE(page);
        std::vector<ChapterLayout> handed;
        const auto take = [&](ChapterLayout first) { handed.push_back(std::move(first)); };
        // The place is the start of the page's last line, so the handed pages must reach beyond
        // that page and not just to its beginning.
        const EarlyPages early{plain.pages[page].lines.back().start, take};
        const ChapterLayout whole = buildSpans(text, setting, size, filters, {}, early);
        EXPECT_TRUE(whole.isWhole);
        // Each run has a pass of its own, while the early pages carry the pass of the whole that
        // they belong to. That tells pages of one run from those of another.
        EXPECT_NE(whole.pass, plain.pass);
        // The last page is known only with the whole.
        if (page == last) {
            EXPECT_THAT(handed, testing::IsEmpty());
            continue;
        }
        ASSERT_EQ(handed.size(), 1);
        const ChapterLayout& first = handed[0];
        EXPECT_FALSE(first.isWhole);
        EXPECT_EQ(first.pass, whole.pass);
        EXPECT_GT(first.pageCount(), page);
        EXPECT_LT(first.pageCount(), whole.pageCount());
        for (int n = 0; n < first.pageCount(); ++n) {
            // The early pages must be final: painted, they equal the same pages of the whole.
            EXPECT_EQ(paintPage(first, n, Qt::black, 1).image, paintPage(whole, n, Qt::black, 1).image) << n;
        }
    }

    std::stop_source stop;
    stop.request_stop();
    // A stop that was requested beforehand ends in an exception, never in a partial layout.
    EXPECT_THROW(buildSpans(text, setting, size, filters, stop.get_token()), CancelledError);
}

TEST_F(Pagination, ConvertsAndThenFiltersButLeavesTheTitleUnfiltered) {
    // Conversion comes first and makes 廣告.書廣告 of the paragraph, so only a filter written in the
    // converted characters matches. The first gives 甲.書甲, the disabled one and the one with an
    // empty source do nothing, and the last removes the full stop as a plain character and not as
    // a pattern: 甲書甲. The title is converted but keeps its 廣告.
    setting.convTextType = 2;
    text.name = u"广告"_s;
    filters = {{.src = u"廣告"_s, .to = u"甲"_s, .enable = true},
               {.src = u"甲"_s, .enable = false},
               {.src = QString(), .to = u"x"_s, .enable = true},
               {.src = u"."_s, .enable = true}};
    EXPECT_EQ(paginate({u"广告.书广告"_s}).paragraphs, (QStringList{u"廣告"_s, u"甲書甲"_s}));
}

TEST_F(Pagination, ScalesPicturesDownGivesTallOnesAPageAndLostOnesAMark) {
    text.host = u"http://a.test"_s;
    // Sizes are looked up by full address, so the relative sources below are first resolved
    // against the host.
    text.pictureSizes = {{u"http://a.test/wide"_s, {700, 200}},
                         {u"http://a.test/small"_s, {40, 30}},
                         {u"http://a.test/tall"_s, {300, 5000}}};
    const ChapterLayout layout = paginate({u"<img src='wide'>"_s, u"@img/small"_s, u"<img src='tall'>"_s, u"字"_s,
                                           u"<img src='lost'>"_s, u"<img alt>"_s});
    std::vector<std::vector<double>> heights;
    for (const PageLayout& page : layout.pages) {
        std::ranges::transform(page.lines, std::back_inserter(heights.emplace_back()), &PageLine::height);
    }
    // After the title's 30, the wide picture is halved to 100 and the small one keeps its 30. The
    // tall one is shrunk to the page height of 561 and stands alone. The lost one takes two text
    // lines, 2 x 27 = 54, and the tag without a source is one line high.
    EXPECT_EQ(heights, (std::vector<std::vector<double>>{{30, 100, 30}, {561}, {27, 54, 27}}));
}

TEST(ChapterText, ReadsPictureLinesAndParagraphs) {
    const struct {
        QString line, source;
    } cases[] = {
        {R"(<img class="x" data-original="a/b.jpg">)", "https://a.test/a/b.jpg"},
        {"<img src='/a/b.jpg'>", "https://a.test/a/b.jpg"},
        {"<img src='//cdn.test/b.jpg'>", "https://cdn.test/b.jpg"},
        {R"(@imghttp://c.test/b@headers{"Referer": "r"})", R"(http://c.test/b,{"Referer":"r"})"},
        {"@imghttp://c.test/b@headers{broken", "http://c.test/b"},
        {"@img@headers{}", ""},
        {"<img src=''>", ""},
        {"see <img src='b'>", ""},
    };
    for (const auto& c : cases) {
        // No picture and a picture with an empty source both compare as an empty string here.
        // Headers that parse are written compactly after a comma, broken ones are dropped while
        // the address stays, and a tag after other text is no picture line.
        EXPECT_EQ(PictureLine::parse(c.line, u"https://a.test"_s).value_or(PictureLine()).source, c.source);
    }
    // Relative to a host with a path, as covers are.
    const struct {
        QString line, source;
    } relative[] = {
        {"@img/a.png", "https://a.test/a.png"},
        {"<img src='../b.png'>", "https://a.test/b.png"},
        {"<img src='c.png'>", "https://a.test/book/c.png"},
        {"<img src='data:image/png;base64,AA=='>", "data:image/png;base64,AA=="},
    };
    for (const auto& c : relative) {
        EXPECT_EQ(PictureLine::parse(c.line, u"https://a.test/book/"_s).value_or(PictureLine()).source, c.source);
    }
    // Line breaks and runs of spaces separate paragraphs, while the single space in "g h" stays.
    // Full-width spaces at the start are trimmed.
    EXPECT_EQ(splitParagraphs({"abc\n\n  def    g h", "　　i"}), (QStringList{"abc", "def", "g h", "i"}));
    EXPECT_EQ(splitParagraphs({}), QStringList{QString()});
    // A line that is wholly a pre element stays whole, with its double spaces and even when empty.
    // In the last entry the tag comes after other text, so it splits at the double space like
    // ordinary prose.
    EXPECT_EQ(splitParagraphs({"a ", "<pre>  x  y</pre>", "  b  c\n<pre></pre>\n\n", "see <pre>d  e</pre>"}),
              (QStringList{"a", "<pre>  x  y</pre>", "b", "c", "<pre></pre>", "see <pre>d", "e</pre>"}));
}

TEST_F(Pagination, SetsPreformattedLinesAsWrittenWithoutIndentOrGaps) {
    setting.paragraphPadding = 20;
    const ChapterLayout layout = paginate({u"正文"_s, u"<pre>int f() {</pre>"_s, u"<pre>    return  0;</pre>"_s,
                                           u"<pre></pre>"_s, u"<pre>}</pre>"_s, u"后文"_s});
    EXPECT_EQ(layout.paragraphs,
              (QStringList{u"第一章"_s, u"正文"_s, u"int f() {"_s, u"    return  0;"_s, QString(), u"}"_s, u"后文"_s}));
    const std::vector<PageLine>& lines = layout.pages.at(0).lines;
    ASSERT_EQ(lines.size(), 7);
    const double step = setting.oneLineHeight();
    for (size_t i = 2; i <= 5; ++i) {
        EXPECT_EQ(std::tuple(lines[i].kind, lines[i].x, lines[i].indentation), std::tuple(Kind::plain, 0.0, 0)) << i;
        if (i > 2) {
            EXPECT_DOUBLE_EQ(lines[i].top - lines[i - 1].top, step) << i;
        }
    }
    EXPECT_EQ(layout.textOf(lines[3]), u"    return  0;"_s);
    EXPECT_GT(lines[1].x, 0);
    EXPECT_DOUBLE_EQ(lines[2].top - lines[1].top, step + setting.paragraphPadding);
    EXPECT_DOUBLE_EQ(lines[6].top - lines[5].top, step + setting.paragraphPadding);
}

TEST_F(Pagination, OnlySettingsThatMoveLinesAskForIt) {
    Profile& profile = Profile::instance();
    profile.setNovelFontColor(0xFF112233);
    profile.setNovelFontSize(18.05);
    // The colour moves no line, and a font size only 0.05 from the laid out 18 is taken as equal.
    // The comparison is with the setting and not with the profile's previous value, so 18.1 counts
    // as a change of 0.1.
    EXPECT_FALSE(setting.didUpdate(profile));
    profile.setNovelFontSize(18.1);
    EXPECT_TRUE(setting.didUpdate(profile));

    setting = ReadSetting::fromProfile(profile);
    // This counter measures nothing, yet raising it must ask for a new layout.
    profile.setNovelContentRefresh(profile.novelContentRefresh() + 1);
    EXPECT_TRUE(setting.didUpdate(profile));
}

TEST_F(Pagination, SetsTheTextInTheChosenFontOrElseInTheDefault) {
    // Maps the chosen name to an installed family, so the test needs no font file of that name.
    QFont::insertSubstitution(u"宋.ttf"_s, u"Noto Serif CJK SC"_s);
    for (const auto& [chosen, used] : {std::pair("宋.ttf", "noto serif cjk sc"), {"默认", "noto sans cjk sc"}}) {
        Profile::instance().setNovelFontFamily(chosen);
        setting = ReadSetting::fromProfile(Profile::instance());
        const ChapterLayout layout = paginate({u"山"_s});
        EXPECT_EQ(LineShaper(layout, 1).shape(layout.pages[0].lines[1]).runs[0].rawFont().familyName().toLower(), used);
    }
}

TEST_F(Pagination, PaintsEqualIdeographsAlikeAtEveryScale) {
    const ChapterLayout layout = paginate({QString(2000, u'国')});
    for (const double ratio : {1.0, 1.25, 1.5, 2.0}) {
        const PaintedPage painted = paintPage(layout, 1, Qt::black, ratio);
        // Cuts one character out of the painted page. The glyph's position is on its baseline in
        // logical pixels; it is taken relative to the image, scaled to device pixels and moved up
        // by 16 logical pixels to the top of the cell.
        const auto cell = [&](int row, int column) {
            const PageLine& line = layout.pages[1].lines[row];
            const QPointF at = LineShaper(layout, ratio).shape(line).runs[0].positions()[column];
            const QPoint corner = ((at - painted.place.topLeft()) * ratio).toPoint() - QPoint(0, int(16 * ratio));
            return painted.image.copy({corner, QSize(17, 19) * ratio});
        };
        QImage clear = cell(0, 0);
        clear.fill(Qt::transparent);
        // Without this, cells that are all blank would pass the comparison below.
        EXPECT_NE(cell(0, 0), clear);
        // Going down the diagonal changes row and column together, so a shift in either direction
        // would show.
        for (int n = 1; n < 19; ++n) EXPECT_EQ(cell(n, n), cell(0, 0)) << ratio << ' ' << n;
    }
}

/// The layout as the painter had it before layouts kept glyphs: it sets each line itself.
ChapterLayout withoutGlyphs(ChapterLayout layout) {
    // The layout came by value, so the caller's own keeps its glyphs for the comparison.
    for (PageLayout& page : layout.pages) {
        for (PageLine& line : page.lines) line.glyphs = {};
    }
    layout.runs.clear();
    layout.glyphs.clear();
    return layout;
}

// Adds text whose glyphs depend on their neighbours to the pieces above: Arabic letters that join,
// and Latin pairs such as AV that are kerned.
QString mixedParagraph(QRandomGenerator& random) {
    static const QStringList pieces = {u"山雨欲来"_s, u"风满楼，"_s, u"“好。”"_s,  u"……"_s,     u"　"_s,
                                       u" "_s,        u"word "_s,    u"office"_s,  u"AVAWAY"_s, u"Wolf."_s,
                                       u"𠮷"_s,       u"😀"_s,        u"e\u0301"_s, u"3.14"_s,   u"\t"_s,
                                       u"ひらがな"_s, u"한국어"_s,   u"שלום "_s,   u"سلام "_s,  QString(40, u'w'),
                                       u"國"_s};
    const int lengths[] = {0, 1, 8, 60, 200};
    QString paragraph;
    for (int n = lengths[random.bounded(5)]; n > 0; --n) paragraph += pieces[random.bounded(pieces.size())];
    return paragraph;
}

TEST_F(Pagination, PaintsTheGlyphsThatItKeptAsTheLinesSetAloneWouldBe) {
    QRandomGenerator random(11);
    const auto between = [&](double low, double high) { return low + random.bounded(high - low); };
    const double ratios[] = {1, 1.25, 1.5, 2};
    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE(round);
        setting.fontSize = between(15, 40);
        setting.fontSpacing = round % 2 == 0 ? 0 : between(0, 10);
        setting.lineHeight = between(1, 2);
        setting.indentation = random.bounded(5);
        setting.titleCenter = round % 4 == 0;
        setting.fontBold = round % 3 == 0;
        // A family without a bold face, which Qt makes bold itself for the title and a bold body.
        setting.fontFamily = round % 4 == 1 ? u"Droid Sans Fallback"_s : QString();
        text.name = mixedParagraph(random).left(30);
        text.content = QStringList(6);
        for (QString& paragraph : text.content) paragraph = mixedParagraph(random);
        const QSizeF size(between(200, 900), between(400, 900));
        // Paginated where the reader does it, and painted on another thread.
        const auto paginate = [this, size, setting = setting] { return buildSpans(text, setting, size, filters); };
        const ChapterLayout layout = await(runOnTextThread(paginate));
        const ChapterLayout before = withoutGlyphs(layout);
        const double ratio = ratios[round % 4];
        // Both shapers get the same lines and scale; only the first has kept glyphs to use, and
        // the second must shape each line anew.
        const LineShaper now(layout, ratio);
        const LineShaper was(before, ratio);
        for (int page = 0; page < layout.pageCount(); ++page) {
            SCOPED_TRACE(page);
            for (size_t n = 0; n < layout.pages[page].lines.size(); ++n) {
                const PageLine& line = layout.pages[page].lines[n];
                if (line.kind == Kind::picture) continue;
                const QString text = layout.textOf(line).toString();
                const ShapedLine drawn = now.shape(line);
                const ShapedLine wasDrawn = was.shape(before.pages[page].lines[n]);
                // Has to stop the test on a difference, as the loop below indexes both lists by
                // the first one's size.
                ASSERT_EQ(drawn.runs.size(), wasDrawn.runs.size()) << text;
                for (qsizetype i = 0; i < drawn.runs.size(); ++i) {
                    EXPECT_EQ(drawn.runs[i].glyphIndexes(), wasDrawn.runs[i].glyphIndexes()) << text;
                    EXPECT_EQ(drawn.runs[i].positions(), wasDrawn.runs[i].positions()) << text;
                    const QRawFont font = drawn.runs[i].rawFont();
                    const QRawFont wasFont = wasDrawn.runs[i].rawFont();
                    // Whether Qt makes the face bold shows in the pages' pixels.
                    EXPECT_EQ(std::tuple(font.familyName(), font.styleName(), font.pixelSize()),
                              std::tuple(wasFont.familyName(), wasFont.styleName(), wasFont.pixelSize()))
                        << text;
                }
                EXPECT_EQ(drawn.edges, wasDrawn.edges) << text;
                EXPECT_EQ(drawn.naturalEdges, wasDrawn.naturalEdges) << text;
            }
            EXPECT_EQ(paintPage(layout, page, Qt::black, ratio).image, paintPage(before, page, Qt::black, ratio).image);
        }
    }
}

TEST_F(Pagination, KeepsTheGlyphsOfEveryLineOfChineseProse) {
    for (const double spacing : {0.0, 3.5}) {
        setting.fontSpacing = spacing;
        const ChapterLayout layout = paginate(prose(3000), {360, 640});
        for (const PageLayout& page : layout.pages) {
            for (const PageLine& line : page.lines) EXPECT_TRUE(line.glyphs.isKept()) << layout.textOf(line).toString();
        }
    }
    // Hebrew is in a fallback font here, and the emoji too.
    for (const QString& paragraph : {u"山 שלום"_s, u"山😀"_s}) {
        EXPECT_FALSE(paginate({paragraph}).pages[0].lines[1].glyphs.isKept());
    }
}

TEST(LineBreaker, KeepsTheGlyphsOfLinesThatWouldBeSetAloneAlike) {
    // None of these change their form where a line is broken, not even the surrogate pairs or the
    // combining accent. Those below do or may: right-to-left text, a direction override, Arabic
    // digits, and Mongolian, whose letters join.
    EXPECT_FALSE(shapesAcrossLines(u"山雨欲来，“好。” office AVA 3.14 e\u0301 😀 𠮷 ひらがな 한국어 ΑΒΓ Жж\t　"));
    for (const QStringView text : {u"abc שלום", u"سلام", u"a\u202Eb", u"١٢٣", u"ᠮᠣᠩ"}) {
        EXPECT_TRUE(shapesAcrossLines(text)) << text.toString();
    }
    const auto lines = LineBreaker(QFont(u"Noto Sans CJK SC"_s)).breakLines(u"山雨 שלום"_s, 1000, 1000);
    EXPECT_FALSE(lines[0].glyphs);
    int plain = 0;
    // Goes through every UTF-16 unit to show that the quick check never says yes where the full
    // one says no. The other way round is allowed, as it only costs the longer check.
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        if (!isPlainlyContextFree(char16_t(c))) continue;
        ++plain;
        EXPECT_TRUE(isContextFree(c)) << uint(c);
    }
    // Guards the loop above, which a quick check that accepted nothing would pass without testing
    // anything.
    EXPECT_GT(plain, 20'000);
}

}  // namespace
}  // namespace qoru
