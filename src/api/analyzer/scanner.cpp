/*
 * Moves a position through an expression's text in UTF-16 units, and turns an unmet demand into an
 * error that names the spot.
 */
#include "api/analyzer/scanner.h"

#include "utils/error.h"
#include "utils/text.h"

namespace qoru {
namespace {

// Up to 24 levels may be held at once; the 25th fails.
constexpr int kMaxNesting = 24;

}  // namespace

char16_t Scanner::peek(qsizetype ahead) const {
    return position_ + ahead < text_.size() ? text_[position_ + ahead].unicode() : 0;
}

char16_t Scanner::next() {
    if (atEnd()) fail();
    return text_.at(position_++).unicode();
}

bool Scanner::accept(QStringView token, Qt::CaseSensitivity sensitivity) {
    // A mismatch leaves the position alone, so a parser can try one token after another.
    if (!QStringView(text_).sliced(position_).startsWith(token, sensitivity)) return false;
    position_ += token.size();
    return true;
}

void Scanner::expect(QStringView token) {
    if (!accept(token)) fail();
}

void Scanner::expectEnd() const {
    if (!atEnd()) fail();
}

// The end is tested as well as `fits`, which might accept the 0 that peek gives there.
QStringView Scanner::takeWhile(bool (*fits)(char16_t), qsizetype limit) {
    const qsizetype start = position_;
    while (!atEnd() && position_ - start < limit && fits(peek())) ++position_;
    return since(start);
}

void Scanner::fail() const {
    throw FormatError(u"%1格式错误(第%2字符): %3"_s.arg(kind_, QString::number(position_ + 1), text_));
}

Scanner::Nesting::Nesting(Scanner& scanner) : scanner_(scanner) {
    if (++scanner.depth_ > kMaxNesting) scanner.fail();
}

}  // namespace qoru
