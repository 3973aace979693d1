#include "page/novel/layout/paginator.h"

#include <algorithm>
#include <atomic>

#include "companion_bridge/companion_lib.h"
#include "page/novel/layout/line_breaker.h"
#include "page/novel/layout/shaped_line.h"
#include "utils/cancellation.h"
#include "utils/preformatted.h"
#include "utils/utils.h"

namespace qoru {
namespace {

constexpr qint64 kToSimplified = 1;
constexpr qint64 kToTraditional = 2;
constexpr double kSmallestTitleTop = 0.1;
/// The height, in lines, of the mark of a picture that could not be read.
constexpr double kLostPictureLines = 2;

QString converted(const QString& text, qint64 convTextType) {
    if (convTextType == kToSimplified) return convText(text, ConvType::zhCn);
    return convTextType == kToTraditional ? convText(text, ConvType::zhTw) : text;
}

QString filtered(QString text, const QList<NovelContentFilter>& filters) {
    for (const NovelContentFilter& filter : filters) {
        if (!filter.enable.value_or(false) || Utils::empty(filter.src)) continue;
        text.replace(*filter.src, filter.to.value_or(QString()));
    }
    return text;
}

/// Fills the pages of a layout from top to bottom.
class Paginator {
public:
    Paginator(ChapterLayout& layout, double pageHeight)
        : layout_(layout),
          setting_(layout.setting),
          width_(layout.textArea.width()),
          pageHeight_(std::clamp(pageHeight, 1.0, layout.textArea.height())),
          titleFont_(unhinted(setting_.titleFont())),
          bodyFont_(unhinted(setting_.bodyFont())),
          body_(bodyFont_),
          keeper_(layout) {}

    void addTitle(const QString& title) {
        const int paragraph = addParagraph(title);
        const double height = setting_.titleSize() * setting_.lineHeight;
        if (setting_.titleTop > kSmallestTitleTop) {
            page_.height = std::max(0.0, std::min(setting_.titleTop, layout_.textArea.height() - height));
        }
        const auto lines = LineBreaker(titleFont_).breakLines(title, width_, width_);
        for (const LineBreaker::Line& line : lines) {
            const double x = setting_.titleCenter && lines.size() == 1 ? std::max(0.0, width_ - line.width) / 2 : 0;
            const LineGlyphs glyphs = glyphsOf(PageLine::Kind::title, line, title);
            addLine({PageLine::Kind::title, {paragraph, line.start}, line.length, 0, x, 0, height, glyphs});
        }
        page_.height += std::max(setting_.titleInterval, setting_.paragraphPadding);
        uncounted_ = setting_.titleInterval;
    }

    /// An empty paragraph shows as an empty line between others, and not at all at the chapter's start or end,
    /// where a text that begins or ends with a line break has one: it would make a page of its own.
    void addText(const QString& text) {
        const int paragraph = addParagraph(text);
        if (text.isEmpty()) {
            if (hasBody_) blanks_.push_back(paragraph);
            return;
        }
        beginBody();
        layOutText(paragraph, text);
    }

    /// A line of code or verse as its author set it: its spaces stand, it is not indented or stretched, and it
    /// wraps only where it is wider than the page. The lines of one block follow each other without the gap
    /// between paragraphs.
    void addPreformatted(const QString& text, bool endsBlock) {
        const int paragraph = addParagraph(text);
        beginBody();
        for (const LineBreaker::Line& line : body_.breakLines(text, width_, width_)) {
            const LineGlyphs glyphs = glyphsOf(PageLine::Kind::plain, line, text);
            addLine({PageLine::Kind::plain,
                     {paragraph, line.start},
                     line.length,
                     0,
                     0,
                     0,
                     setting_.oneLineHeight(),
                     glyphs});
        }
        if (endsBlock) page_.height += setting_.paragraphPadding;
    }

    void addPicture(const PictureLine& picture) {
        const int paragraph = addParagraph(picture.source);
        beginBody();
        const QSize size = layout_.text.pictureSizes.value(picture.url);
        const double scale = size.isEmpty() ? 0 : std::min(1.0, width_ / size.width());
        // One that could not be read is a mark in the flow of the text, not a page-sized hole.
        const double height = size.isEmpty() ? std::min(kLostPictureLines * setting_.oneLineHeight(), pageHeight_)
                                             : std::min(size.height() * scale, pageHeight_);
        const double needed = height + setting_.oneLineHeight() + setting_.paragraphPadding;
        if (page_.height + needed > pageHeight_) closePage();
        addLine({PageLine::Kind::picture, {paragraph, 0}, int(picture.source.size()), 0, 0, 0, height});
        page_.height += setting_.paragraphPadding;
        if (needed > pageHeight_) closePage();
    }

    /// Whether the page that holds the place is done.
    bool hasClosedPageOf(TextPosition place) const {
        const auto beginsAfter = [place](const PageLayout& page) {
            return !page.lines.empty() && page.lines.front().start > place;
        };
        return beginsAfter(page_) || (!layout_.pages.empty() && beginsAfter(layout_.pages.back()));
    }

    void closePage() {
        if (page_.lines.empty()) return;
        const double bottom = page_.top + page_.height;
        layout_.pages.push_back(std::exchange(page_, {.top = bottom}));
        uncounted_ = 0;
    }

private:
    /// Some text or a picture follows: the empty paragraphs before it show.
    void beginBody() {
        hasBody_ = true;
        for (const int blank : std::exchange(blanks_, {})) layOutText(blank, QString());
    }

    void layOutText(int paragraph, const QString& text) {
        const double space = setting_.fontSize + setting_.fontSpacing;
        const int indentation = std::max(0, std::min(setting_.indentation, int(width_ / space) - 1));
        const auto lines = body_.breakLines(text, width_ - indentation * space, width_);
        for (const LineBreaker::Line& line : lines) {
            const int spaces = line.start == 0 ? indentation : 0;
            const bool isShort = &line == &lines.back() && width_ - spaces * space - line.width >= setting_.fontSize;
            const auto kind = isShort ? PageLine::Kind::plain : PageLine::Kind::justified;
            const LineGlyphs glyphs = glyphsOf(kind, line, text);
            addLine({kind,
                     {paragraph, line.start},
                     line.length,
                     spaces,
                     spaces * space,
                     0,
                     setting_.oneLineHeight(),
                     glyphs});
        }
        page_.height += setting_.paragraphPadding;
    }

    /// The breaker's glyphs where it kept them, or else the line's own. The short last line of a paragraph
    /// is set as the others, with the letter spacing, and only not stretched.
    LineGlyphs glyphsOf(PageLine::Kind kind, const LineBreaker::Line& line, const QString& text) {
        if (line.glyphs) return keeper_.keep(kind, line.glyphs->runs, line.glyphs->origin, line.glyphs->ascent);
        const QFont& font = kind == PageLine::Kind::title ? titleFont_ : bodyFont_;
        return keeper_.setAlone(kind, text.mid(line.start, line.length), font);
    }

    int addParagraph(const QString& text) {
        layout_.paragraphs.append(text);
        return int(layout_.paragraphs.size()) - 1;
    }

    void addLine(PageLine line) {
        const bool isFull = page_.height - uncounted_ >= pageHeight_;
        if (isFull || page_.height + line.height > layout_.textArea.height()) closePage();
        line.top = page_.height;
        page_.height += line.height;
        page_.lines.push_back(line);
    }

    ChapterLayout& layout_;
    const ReadSetting& setting_;
    double width_;
    double pageHeight_;
    QFont titleFont_;
    QFont bodyFont_;
    LineBreaker body_;
    GlyphKeeper keeper_;
    PageLayout page_;
    bool hasBody_ = false;
    std::vector<int> blanks_;  ///< Empty paragraphs that show only if more follows.
    double uncounted_ = 0;     ///< The gap under the title may reach into the page's reserve.
};

}  // namespace

ChapterLayout buildSpans(const ChapterText& text, const ReadSetting& setting, QSizeF viewSize,
                         const QList<NovelContentFilter>& filters, const std::stop_token& stop,
                         const std::optional<EarlyPages>& early) {
    static std::atomic<quint64> passes = 0;
    ChapterLayout layout{text, setting, setting.textArea(viewSize)};
    layout.pass = ++passes;
    if (text.content.isEmpty()) return layout;

    Paginator paginator(layout, setting.pageHeight(viewSize));
    paginator.addTitle(converted(text.name, setting.convTextType));
    bool handedOver = !early;
    for (qsizetype i = 0; i < text.content.size(); ++i) {
        const bool isLast = i + 1 == text.content.size();
        if (const auto line = Preformatted::textOf(text.content[i])) {
            const bool endsBlock = isLast || !Preformatted::textOf(text.content[i + 1]);
            paginator.addPreformatted(filtered(converted(line->toString(), setting.convTextType), filters), endsBlock);
        } else if (const QString paragraph = filtered(converted(text.content[i], setting.convTextType), filters);
                   const auto picture = PictureLine::parse(paragraph, text.host)) {
            paginator.addPicture(*picture);
        } else {
            paginator.addText(paragraph);
        }
        throwIfCancelled(stop);
        if (!handedOver && !isLast && paginator.hasClosedPageOf(early->place)) {
            ChapterLayout first = layout;
            first.isWhole = false;
            early->take(std::move(first));
            handedOver = true;
        }
    }
    paginator.closePage();
    layout.runs.shrink_to_fit();
    layout.glyphs.shrink_to_fit();
    return layout;
}

}  // namespace qoru
