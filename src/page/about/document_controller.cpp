#include "page/about/document_controller.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>

#include "platform/desktop.h"
#include "utils/text.h"

namespace qoru {
namespace {

constexpr qreal kLineHeightPercent = 115;
constexpr qreal kSpaceAboveHeading = 20;
constexpr qreal kSpaceUnderParagraph = 10;
constexpr qreal kSpaceUnderListItem = 4;
constexpr qreal kListIndent = 24;
constexpr qreal kCellPadding = 6;
constexpr int kCodePixelSize = 13;

void spaceOut(const QTextBlock& block) {
    QTextCursor cursor(block);
    if (QTextTable* const table = cursor.currentTable()) {
        QTextTableFormat format = table->format();
        format.setCellPadding(kCellPadding);
        format.setCellSpacing(0);
        format.setBorder(0);
        return table->setFormat(format);
    }
    QTextBlockFormat format = block.blockFormat();
    const bool codeGoesOn = format.hasProperty(QTextFormat::BlockCodeLanguage) &&
                            block.next().blockFormat().hasProperty(QTextFormat::BlockCodeLanguage);
    format.setLineHeight(kLineHeightPercent, QTextBlockFormat::ProportionalHeight);
    format.setTopMargin(format.headingLevel() > 0 && block.previous().isValid() ? kSpaceAboveHeading : 0);
    format.setBottomMargin(codeGoesOn ? 0 : block.textList() ? kSpaceUnderListItem : kSpaceUnderParagraph);
    format.setNonBreakableLines(false);
    cursor.setBlockFormat(format);
}

void styleRuns(const QTextBlock& block, const QColor& linkColor) {
    for (const QTextLayout::FormatRange& run : block.textFormats()) {
        QTextCharFormat format;
        if (run.format.isAnchor()) format.setForeground(linkColor);
        if (run.format.fontFixedPitch()) format.setProperty(QTextFormat::FontPixelSize, kCodePixelSize);
        QTextCursor cursor(block);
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
    int levelBelow = 1;  // The end closes every section.
    for (QTextBlock block = document.lastBlock(); block.isValid();) {
        const QTextBlock previous = block.previous();
        const int level = block.blockFormat().headingLevel();
        if (level > 0 && levelBelow > 0 && levelBelow <= level && previous.isValid()) {
            cursor.setPosition(previous.position() + previous.length() - 1);
            cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        } else {
            levelBelow = level;
        }
        block = previous;
    }
}

}  // namespace

DocumentController::DocumentController(Navigator& navigator, QString title, QString markdown)
    : PageController(navigator, u"Qoru.About/DocumentPage"_s),
      title_(std::move(title)),
      markdown_(std::move(markdown)),
      hadPictures_(markdown_.contains(picture())) {
    markdown_.remove(picture());
}

void DocumentController::render(QQuickTextDocument* target, const QColor& linkColor) const {
    QTextDocument& document = *target->textDocument();
    document.setMarkdown(markdown_);
    document.setIndentWidth(kListIndent);
    QTextCursor edit(&document);
    edit.beginEditBlock();
    if (hadPictures_) dropEmptyHeadings(document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        spaceOut(block);
        styleRuns(block, linkColor);
    }
    edit.endEditBlock();
}

void DocumentController::openLink(const QUrl& link) const {
    openInBrowser(link);
}

}  // namespace qoru
