#pragma once

#include <QString>

namespace qoru {

/// A position in the text of an expression, for parsers that descend recursively.
class Scanner {
public:
    /// `kind` names the language in error texts.
    Scanner(QString text, QString kind) : text_(std::move(text)), kind_(std::move(kind)) {}

    bool atEnd() const { return position_ >= text_.size(); }
    qsizetype position() const { return position_; }
    void rewind(qsizetype position) { position_ = position; }
    QStringView since(qsizetype start) const { return QStringView(text_).sliced(start, position_ - start); }

    /// 0 past the end.
    char16_t peek(qsizetype ahead = 0) const;

    /// Fails at the end.
    char16_t next();

    /// Moves past `token` if it comes next.
    bool accept(QStringView token, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);
    void expect(QStringView token);
    void expectEnd() const;

    /// Moves past at most `limit` characters that `fits`, and gives them.
    QStringView takeWhile(bool (*fits)(char16_t), qsizetype limit = std::numeric_limits<qsizetype>::max());

    /// Throws FormatError, which quotes the text and the position.
    [[noreturn]] void fail() const;

    /// Held for each level of recursion; fails before the stack is in danger.
    class Nesting {
    public:
        explicit Nesting(Scanner& scanner);
        ~Nesting() { --scanner_.depth_; }
        Q_DISABLE_COPY_MOVE(Nesting)

    private:
        Scanner& scanner_;
    };

    static bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
    static bool isHexDigit(char16_t c) { return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

    /// An ASCII letter, "_" or anything outside ASCII.
    static bool isNameStart(char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c >= 0x80;
    }
    static bool isNamePart(char16_t c) { return isNameStart(c) || isDigit(c) || c == u'-'; }

private:
    QString text_;
    QString kind_;
    qsizetype position_ = 0;
    int depth_ = 0;
};

}  // namespace qoru
