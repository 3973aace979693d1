#include "page/local_improt/text_book.h"

#include "utils/preformatted.h"
#include "utils/regexp.h"
#include "utils/text.h"

namespace qoru {
namespace {

/// From "第" to the end of the line.
constexpr qsizetype kLongestHeading = 1 + 7 + 1 + 35;

struct Heading {
    QString name;
    qsizetype start;  ///< With the white-space character before it,
    qsizetype end;    ///< and the line break after it.
};

/// The pattern is tried only where a heading can begin: run over a whole book, it takes seconds.
std::optional<Heading> nextHeading(QStringView text, qsizetype from) {
    static const RegExp pattern(uR"(^第[\u4e00-\u9fa5a-zA-Z0-9]{1,7}[章|节|回|卷][^\n]{1,35}$)"_s);
    for (qsizetype at = text.indexOf(u'第', from); at >= 0; at = text.indexOf(u'第', at + 1)) {
        if (at > 0 && (at == from || !isWhiteSpace(text[at - 1]))) continue;
        const QStringView ahead = text.mid(at, kLongestHeading + 1);
        const qsizetype lineBreak = ahead.indexOf(u'\n');
        const QString line = (lineBreak < 0 ? ahead : ahead.first(lineBreak)).toString();
        if (line.size() > kLongestHeading || !pattern.hasMatch(line)) continue;
        return Heading{trim(line), std::max<qsizetype>(at - 1, 0), std::min(at + line.size() + 1, text.size())};
    }
    return std::nullopt;
}

QStringList cutAtParagraphEnds(QStringView text) {
    QStringList paragraphs;
    qsizetype start = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (!isWhiteSpace(text[at])) continue;
        const qsizetype end = std::find_if_not(text.begin() + at, text.end(), isWhiteSpace) - text.begin();
        if (at == 0 || end - at > 1 || text[at] == u'\n') {
            paragraphs.append(text.sliced(start, at - start).toString());
            start = end;
        }
        at = end - 1;
    }
    paragraphs.append(text.sliced(start).toString());
    return paragraphs;
}

QString withoutPrefix(const QString& text, const QString& prefix) {
    return text.startsWith(prefix) ? text.sliced(prefix.size()) : text;
}

}  // namespace

QList<BookChapter> parseText(const QString& file, const QString& bookName) {
    // A heading may end a line of any kind, and must not take its "\r" for a character of the title.
    const QString text = QString(file).replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    QList<BookChapter> chapters;
    QString current;
    qsizetype start = 0;
    for (auto heading = nextHeading(text, 0); heading; heading = nextHeading(text, heading->end)) {
        if (heading->name == current) continue;
        if (chapters.isEmpty() && heading->start > 0) chapters.append({u"null"_s});
        if (!chapters.isEmpty()) {
            chapters.last().text = withoutPrefix(trim(text.sliced(start, heading->start - start)), current);
        }
        chapters.append({heading->name});
        current = heading->name;
        start = heading->end;
    }
    if (chapters.isEmpty()) chapters.append({bookName});
    chapters.last().text = start < text.size() ? withoutPrefix(text.sliced(start), current) : u"全文完"_s;
    return chapters;
}

QStringList paragraphsOf(QStringView text) {
    return Preformatted::split(text, cutAtParagraphEnds);
}

}  // namespace qoru
