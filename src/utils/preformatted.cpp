/*
 * Wraps, recognises and cuts out lines marked as preformatted. The cutting walks the text line by
 * line, hands the stretches between marked lines to the caller's splitter and keeps the marked
 * lines whole, in their order.
 */
#include "utils/preformatted.h"

#include "utils/text.h"

namespace qoru::Preformatted {
namespace {

QStringView trimmedRight(QStringView text) {
    while (!text.isEmpty() && isWhiteSpace(text.back())) text.chop(1);
    return text;
}

}  // namespace

QString line(QStringView text) {
    QString line;
    line.reserve(kStart.size() + text.size() + kEnd.size());
    line.append(kStart).append(text).append(kEnd);
    return line;
}

std::optional<QStringView> textOf(QStringView paragraph) {
    // The markers take 5 and 6 characters, so the shortest match is 11 long and gives an empty
    // view, not nothing. The result points into the paragraph's own characters.
    if (paragraph.size() < kStart.size() + kEnd.size() || !paragraph.startsWith(kStart) || !paragraph.endsWith(kEnd)) {
        return std::nullopt;
    }
    return paragraph.sliced(kStart.size(), paragraph.size() - kStart.size() - kEnd.size());
}

QStringList split(QStringView text, const std::function<QStringList(QStringView)>& split) {
    QStringList paragraphs;
    qsizetype rest = 0;  ///< Where the text that is not cut yet begins.
    bool open = true;    ///< Whether some text, if only a line break, follows the last line taken whole.
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype lineBreak = text.indexOf(u'\n', start);
        const qsizetype end = lineBreak < 0 ? text.size() : lineBreak;
        const QStringView line = text.sliced(start, end - start);
        if (!textOf(line)) {
            // This line stays in the pending stretch from rest on; start may pass the end by one,
            // which ends the loop.
            start = end + 1;
            continue;
        }
        if (const QStringView before = trimmedRight(text.sliced(rest, start - rest)); !before.isEmpty()) {
            paragraphs += split(before);
        }
        paragraphs.append(line.toString());
        open = lineBreak >= 0;
        // Skipping white space here also drops the indent of the next line, so an indented marked
        // line is recognised after another one.
        for (rest = std::min(end + 1, text.size()); rest < text.size() && isWhiteSpace(text[rest]);) ++rest;
        start = rest;
    }
    // For "a\n<pre>b</pre>\nc" this cuts "c"; without the "\nc" nothing is left open and no empty
    // tail reaches the splitter.
    if (open) paragraphs += split(text.sliced(rest));
    return paragraphs;
}

}  // namespace qoru::Preformatted
