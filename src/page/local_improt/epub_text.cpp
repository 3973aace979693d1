#include "page/local_improt/epub_text.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "api/analyzer/html/html_parser.h"
#include "utils/preformatted.h"
#include "utils/text.h"

namespace qoru {
namespace {

using Node = pugi::xml_node;

/// Those that a browser shows as blocks of their own, as its default style sheet says.
constexpr std::string_view kBlocks[] = {
    "address", "article", "aside",  "blockquote", "body",   "caption", "center",  "col",      "colgroup",
    "dd",      "details", "dialog", "dir",        "div",    "dl",      "dt",      "fieldset", "figcaption",
    "figure",  "footer",  "form",   "h1",         "h2",     "h3",      "h4",      "h5",       "h6",
    "header",  "hgroup",  "hr",     "html",       "legend", "li",      "listing", "main",     "menu",
    "nav",     "ol",      "p",      "plaintext",  "pre",    "search",  "section", "summary",  "table",
    "tbody",   "tfoot",   "thead",  "tr",         "ul",
};

/// As a browser sets them in preformatted text.
constexpr qsizetype kTabStop = 8;

/// What a browser does not show at all.
constexpr std::string_view kHidden[] = {"head", "script", "style", "template", "title", "noscript", "rp"};

/// Those of East Asian width, between which a line break in the source is no space (Hangul aside).
bool isWide(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F) ||
           (u >= 0xFF00 && u <= 0xFF60) || (u >= 0xFFE0 && u <= 0xFFE6) || c.isSurrogate();
}

template <size_t count>
bool isOneOf(Node element, const std::string_view (&names)[count]) {
    return std::ranges::find(names, std::string_view(element.name())) != std::end(names);
}

/// White space as HTML collapses it; others, such as U+3000 and U+00A0, are shown as they are.
bool isHtmlSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

class TextWriter {
public:
    explicit TextWriter(const std::function<QString(const QString&)>& pictureOf) : pictureOf_(pictureOf) {}

    void write(Node node) {
        if (node.type() == pugi::node_pcdata) return text(QString::fromUtf8(node.value()));
        if (node.type() != pugi::node_element || isOneOf(node, kHidden)) return;
        // The mark beside each heading of some generated books, which shows only under the pointer.
        if (QString::fromUtf8(node.attribute("class").value()).split(u' ').contains(u"headerlink")) return;

        const std::string_view name = node.name();
        if (name == "br") return lineBreak();
        if (name == "img" || name == "image") return picture(node);
        if (name == "td" || name == "th") space_ = true;

        const bool isBlock = isOneOf(node, kBlocks);
        const bool isPre = name == "pre" || name == "listing" || name == "plaintext" || name == "xmp";
        if (isBlock) endLine();
        preformatted_ += isPre;
        for (Node child = node.first_child(); child; child = child.next_sibling()) write(child);
        preformatted_ -= isPre;
        if (isBlock) endLine();
    }

    QString take() {
        endLine();
        return std::move(text_);
    }

private:
    bool atLineStart() const { return text_.isEmpty() || text_.back() == u'\n'; }

    void text(const QString& text) {
        for (const QChar c : text) {
            if (preformatted_ > 0) {
                preformatted(c);
            } else if (isHtmlSpace(c)) {
                space_ = true;
                wrapped_ = wrapped_ || c == u'\n';
            } else {
                character(c);
            }
        }
    }

    /// Keeps one of a run of white space within a line.
    void character(QChar c) {
        const bool wrappedBetweenWide =
            std::exchange(wrapped_, false) && !atLineStart() && isWide(text_.back()) && isWide(c);
        if (std::exchange(space_, false) && !atLineStart() && !isWhiteSpace(text_.back()) && !wrappedBetweenWide) {
            text_ += u' ';
        }
        if (isWhiteSpace(c) && !atLineStart() && isWhiteSpace(text_.back())) return;
        text_ += c;
    }

    /// Keeps every character as it stands, and a tab as the spaces up to its stop.
    void preformatted(QChar c) {
        if (c == u'\n') return lineBreak();
        if (c == u'\r') return;
        if (!preformattedLine_) {
            endLine();
            text_ += Preformatted::kStart;
            preformattedLine_ = text_.size();
        }
        if (c != u'\t') {
            text_ += c;
            return;
        }
        const qsizetype column = text_.size() - *preformattedLine_;
        text_ += QString(kTabStop - column % kTabStop, u' ');
    }

    void lineBreak() {
        if (preformatted_ > 0 && !preformattedLine_) text_ += Preformatted::line({});
        endPreformattedLine();
        text_ += u'\n';
        space_ = wrapped_ = false;
    }

    void endLine() {
        endPreformattedLine();
        if (!atLineStart()) text_ += u'\n';
        space_ = wrapped_ = false;
    }

    void endPreformattedLine() {
        if (std::exchange(preformattedLine_, std::nullopt)) text_ += Preformatted::kEnd;
    }

    void picture(Node element) {
        const char* source =
            element.attribute(element.name() == std::string_view("img") ? "src" : "xlink:href").value();
        if (!*source) source = element.attribute("href").value();
        const QString address = *source ? pictureOf_(QString::fromUtf8(source)) : QString();
        if (address.isEmpty()) return;
        endLine();
        text_ += uR"(<img src=")"_s + address.toHtmlEscaped() + u"\">\n"_s;
    }

    const std::function<QString(const QString&)>& pictureOf_;
    QString text_;
    bool space_ = false;    ///< White space was seen since the last character,
    bool wrapped_ = false;  ///< and a line feed among it.
    int preformatted_ = 0;
    std::optional<qsizetype> preformattedLine_;  ///< Where the text of the open preformatted line begins.
};

}  // namespace

QString epubText(const QString& html, const std::function<QString(const QString& source)>& pictureOf) {
    const auto document = parseHtml(html);
    TextWriter writer(pictureOf);
    writer.write(document->document_element());
    return writer.take();
}

}  // namespace qoru
