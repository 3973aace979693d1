/*
 * Cuts texts into rows of at most 2000 UTF-16 units and offers them as a list model. A row holds
 * only offsets into blocks_, which the role functions resolve when a view asks, so the rows and
 * the blocks have to be replaced together.
 */
#include "page/debug_site/text_blocks.h"

#include "platform/desktop.h"
#include "utils/utils.h"

namespace qoru {
namespace {

constexpr qsizetype kPieceLength = 2000;

/// After the last line that fits, or else within the one that does not.
qsizetype pieceEnd(const QString& text, qsizetype start) {
    const qsizetype limit = start + kPieceLength;
    if (limit >= text.size()) return text.size();
    const qsizetype lineEnd = QStringView(text).sliced(start, kPieceLength).lastIndexOf(u'\n');
    // The newline stays with its piece: found 1500 units after a start of 2000, it gives the end
    // 3501.
    if (lineEnd >= 0) return start + lineEnd + 1;
    // Keeps a surrogate pair whole. With its low half at 2000 the piece ends at 1999, and the pair
    // opens the next one.
    return text[limit].isLowSurrogate() ? limit - 1 : limit;
}

}  // namespace

TextBlocks::TextBlocks()
    : pieces_({
          {"block", &Piece::block},
          {"heading", [this](const Piece& piece) { return blocks_.at(piece.block).heading; }},
          {"piece", [this](const Piece& piece) { return textOf(piece); }},
          {"opens", [](const Piece& piece) { return piece.start == 0; }},
          {"ends", [this](const Piece& piece) { return piece.end == blocks_.at(piece.block).text.size(); }},
      }) {}

void TextBlocks::show(QList<TextBlock> blocks) {
    // Old rows must go first, as their offsets do not fit the new blocks.
    pieces_.reset({});
    blocks_ = std::move(blocks);
    std::vector<Piece> pieces;
    for (int block = 0; block < blocks_.size(); ++block) {
        const QString& text = blocks_.at(block).text;
        // Added for an empty text too, so that its heading still gets a row.
        pieces.push_back({block, 0, pieceEnd(text, 0)});
        while (pieces.back().end < text.size()) {
            const qsizetype start = pieces.back().end;
            pieces.push_back({block, start, pieceEnd(text, start)});
        }
    }
    pieces_.reset(std::move(pieces));
}

void TextBlocks::copy(int block) const {
    setClipboardText(blocks_.value(block).text);
    Utils::toast(u"已复制"_s);
}

QString TextBlocks::textOf(const Piece& piece) const {
    const QString text = blocks_.at(piece.block).text.sliced(piece.start, piece.end - piece.start);
    return text.endsWith(u'\n') ? text.chopped(1) : text;
}

}  // namespace qoru
