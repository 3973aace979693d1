/*
 * Shows a Markdown document and follows its links. The constructor strips the pictures from the
 * text; render then lets Qt parse it into the view's document and reworks that block by block,
 * first the spacing and then the character runs. openLink sorts a link into one of three kinds: a
 * web page for the browser, a heading in this document, whose position it returns for scrolling,
 * or another bundled document, which gets its own page.
 */
#include "page/about/document_controller.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>

#include "platform/desktop.h"
#include "utils/files.h"
#include "utils/text.h"
#include "widget/navigator.h"

namespace qoru {
namespace {

constexpr qreal kLineHeightPercent = 115;
constexpr qreal kSpaceAboveHeading = 20;
constexpr qreal kSpaceUnderParagraph = 10;
constexpr qreal kSpaceUnderListItem = 4;
constexpr qreal kListIndent = 24;
constexpr qreal kCellPadding = 4;
/// Tables and code are set a size smaller, which keeps a narrow window's table within the page.
constexpr int kSmallerPixelSize = 13;

void spaceOut(const QTextBlock& block) {
    QTextCursor cursor(block);
    if (QTextTable* const table = cursor.currentTable()) {
        // Reached once for every block in the table, each time with the same result. Starting from
        // the table's own format keeps its other settings, such as the columns.
        QTextTableFormat format = table->format();
        format.setCellPadding(kCellPadding);
        format.setCellSpacing(0);
        format.setBorder(0);
        return table->setFormat(format);
    }
    QTextBlockFormat format = block.blockFormat();
    // Each line of a code block is a text block of its own. Only the last gets space under it:
    // three lines have bottom margins of 0, 0 and 10.
    const bool codeGoesOn = format.hasProperty(QTextFormat::BlockCodeLanguage) &&
                            block.next().blockFormat().hasProperty(QTextFormat::BlockCodeLanguage);
    format.setLineHeight(kLineHeightPercent, QTextBlockFormat::ProportionalHeight);
    // A heading that opens the document gets no space above it.
    format.setTopMargin(format.headingLevel() > 0 && block.previous().isValid() ? kSpaceAboveHeading : 0);
    format.setBottomMargin(codeGoesOn ? 0 : block.textList() ? kSpaceUnderListItem : kSpaceUnderParagraph);
    // Lets long lines of code wrap instead of widening the page.
    format.setNonBreakableLines(false);
    cursor.setBlockFormat(format);
}

void styleRuns(const QTextBlock& block, const QColor& linkColor) {
    const bool inTable = QTextCursor(block).currentTable() != nullptr;
    // textFormats returns a copy, so changing the formats inside the loop does not disturb it.
    for (const QTextLayout::FormatRange& run : block.textFormats()) {
        QTextCharFormat format;
        if (run.format.isAnchor()) format.setForeground(linkColor);
        if (inTable || run.format.fontFixedPitch()) format.setProperty(QTextFormat::FontPixelSize, kSmallerPixelSize);
        QTextCursor cursor(block);
        // A run's start counts from its block: in a block at 40, a run at 5 with length 3 selects
        // 45 to 48. Merging sets only the properties given, so bold and italics survive.
        cursor.setPosition(block.position() + run.start);
        cursor.setPosition(cursor.position() + run.length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
    }
}

/// The README's screenshots are for reading it as a file, and are not in the program: they go before the
/// view would look for them, and so do the headings that they leave with nothing under them.
const QRegularExpression& picture() {
    static const QRegularExpression markdown(uR"re(!\[[^\]]*\]\([^)]*\))re"_s);
    return markdown;
}

void dropEmptyHeadings(QTextDocument& document) {
    QTextCursor cursor(&document);
    // Holds the heading level of the nearest block kept below, or 0 for other content. Going
    // upwards through "## A", "### B", "## C" and a paragraph, the paragraph gives 0 and keeps C,
    // which gives 2; B and A, at levels 3 and 2, then have nothing of their own and go.
    int levelBelow = 1;  // The end closes every section.
    for (QTextBlock block = document.lastBlock(); block.isValid();) {
        const QTextBlock previous = block.previous();
        const int level = block.blockFormat().headingLevel();
        if (level > 0 && levelBelow > 0 && levelBelow <= level && previous.isValid()) {
            // Selects from the separator that ends the previous block, so the heading's whole
            // block disappears, not just its text. This is why the first block cannot be dropped.
            cursor.setPosition(previous.position() + previous.length() - 1);
            cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        } else {
            levelBelow = level;
        }
        block = previous;
    }
}

/// The name that a link gives a heading: its text in lower case, without punctuation, dashes for spaces.
QString anchorOf(const QString& heading) {
    // "What's new, 2" becomes "whats-new-2". Spaces are not merged, so "a & b" gives "a--b".
    QString anchor;
    for (const QChar c : heading.trimmed().toLower()) {
        if (c.isLetterOrNumber() || c == u'-' || c == u'_')
            anchor += c;
        else if (c.isSpace())
            anchor += u'-';
    }
    return anchor;
}

/// A document's title is its first heading.
QString titleOf(const QString& markdown, const QString& fallback) {
    // The space required after the first # keeps deeper headings such as "## Setup" from matching.
    static const QRegularExpression heading(uR"(^#\s+(.+)$)"_s, QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = heading.match(markdown);
    return match.hasMatch() ? match.captured(1).trimmed() : fallback;
}

}  // namespace

// The location is a URL, so that links can be resolved against it: ":/assets/help/about.md"
// becomes "qrc:/assets/help/about.md". Whether there were pictures is noted before the body
// removes them, since render cannot tell afterwards.
DocumentController::DocumentController(Navigator& navigator, QString title, QString markdown, QString path)
    : PageController(navigator, u"Qoru.About/DocumentPage"_s),
      title_(std::move(title)),
      markdown_(std::move(markdown)),
      location_(u"qrc"_s + (path.isEmpty() ? u":/"_s : path)),
      hadPictures_(markdown_.contains(picture())) {
    markdown_.remove(picture());
}

void DocumentController::render(QQuickTextDocument* target, const QColor& linkColor) const {
    QTextDocument& document = *target->textDocument();
    document.setMarkdown(markdown_);
    document.setIndentWidth(kListIndent);
    QTextCursor edit(&document);
    // Groups all the changes into one edit, so the layout is not updated after each of them.
    edit.beginEditBlock();
    // Comes before the spacing, which depends on a block's neighbours. A document that had no
    // pictures keeps its headings, even empty ones.
    if (hadPictures_) dropEmptyHeadings(document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        spaceOut(block);
        styleRuns(block, linkColor);
    }
    edit.endEditBlock();
}

int DocumentController::openLink(QQuickTextDocument* target, const QUrl& link) {
    // From "qrc:/assets/help/about.md", the link "rules.md" leads to "qrc:/assets/help/rules.md",
    // while "#usage" stays in the same document.
    const QUrl resolved = location_.resolved(link);
    if (resolved.scheme() != u"qrc") {
        openInBrowser(link);
        return -1;
    }
    const QUrl document = resolved.adjusted(QUrl::RemoveFragment);
    if (document == location_) {
        const QString anchor = resolved.fragment(QUrl::FullyDecoded);
        for (QTextBlock block = target->textDocument()->begin(); block.isValid(); block = block.next()) {
            // Of several headings with the same anchor, the first is taken.
            if (block.blockFormat().headingLevel() > 0 && anchorOf(block.text()) == anchor) return block.position();
        }
        return -1;
    }
    // Turns the URL's path back into a resource path for QFile. A link to a document that is not
    // there does nothing.
    const QString path = u':' + document.path();
    if (!QFile::exists(path)) return -1;
    const QString markdown = QString::fromUtf8(readFile(path));
    navigator().push(
        std::make_unique<DocumentController>(navigator(), titleOf(markdown, document.fileName()), markdown, path));
    return -1;
}

}  // namespace qoru
