#include "page/local_improt/epub_book.h"

#include <algorithm>
#include <map>

#include "api/analyzer/analyzer_html.h"
#include "page/local_improt/epub_archive.h"
#include "page/local_improt/epub_markup.h"
#include "utils/error.h"
#include "utils/regexp.h"

namespace qoru {
namespace {

/// Where in a document the text of an entry of the contents begins.
struct Cut {
    qsizetype offset;
    qsizetype entry;

    // clang-tidy 14 takes the 0 that the defaulted comparison compares with for a null pointer.
    auto operator<=>(const Cut&) const = default;  // NOLINT(modernize-use-nullptr)
};

/// An entry whose anchor is missing begins with the document, unless another entry does.
std::vector<Cut> cutsOf(const EpubMarkup& markup, const QList<qsizetype>& entries, const EpubArchive& epub) {
    std::vector<Cut> cuts;
    for (const qsizetype entry : entries) {
        const QString& anchor = epub.contents()[entry].anchor;
        if (anchor.isEmpty() || cuts.empty() || markup.anchors.contains(anchor)) {
            cuts.push_back({anchor.isEmpty() ? 0 : markup.anchors.value(anchor), entry});
        }
    }
    std::ranges::sort(cuts);
    return cuts;
}

bool hasWords(const QString& text) {
    return !trim(RegExp(u"<img[^>]*>"_s).replaceAll(text, QString())).isEmpty();
}

/// Only whole lines go: the chapter "雪" may well begin with "雪下了一夜".
QString withoutTitle(const QString& text, const QString& title) {
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype end = std::find(text.begin() + start, text.end(), u'\n') - text.begin();
        const QString line = trim(text.sliced(start, end - start));
        if (!line.isEmpty() && line != title) return trimLeft(text.sliced(start));
        start = end + 1;
    }
    return {};
}

}  // namespace

QList<BookChapter> parseEpub(const QString& path, const QString& bookName) {
    const EpubArchive epub(path);
    QHash<QString, QList<qsizetype>> entriesByDocument;
    for (qsizetype entry = 0; entry < epub.contents().size(); ++entry) {
        entriesByDocument[epub.contents()[entry].document].append(entry);
    }

    QString frontMatter;
    std::map<qsizetype, QString> texts;
    QString* running = &frontMatter;
    for (const QString& document : epub.readingOrder()) {
        const EpubMarkup markup = EpubMarkup::of(epub.text(document));
        qsizetype start = 0;
        for (const Cut& cut : cutsOf(markup, entriesByDocument.value(document), epub)) {
            *running += AnalyzerHtml::getHtmlString(markup.html.sliced(start, cut.offset - start));
            running = &texts[cut.entry];
            start = cut.offset;
        }
        *running += AnalyzerHtml::getHtmlString(markup.html.sliced(start));
    }

    QList<BookChapter> chapters;
    if (hasWords(frontMatter)) chapters.append({bookName, trimLeft(frontMatter)});
    for (auto& [entry, text] : texts) {
        const QString& title = epub.contents()[entry].title;
        chapters.append({title, withoutTitle(std::exchange(text, {}), title)});
    }
    if (chapters.isEmpty()) throw FormatError(u"书中没有文字"_s);
    return chapters;
}

}  // namespace qoru
