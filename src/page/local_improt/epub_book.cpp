#include "page/local_improt/epub_book.h"

#include <algorithm>
#include <map>
#include <utility>

#include "page/local_improt/epub_archive.h"
#include "page/local_improt/epub_markup.h"
#include "page/local_improt/epub_text.h"
#include "utils/error.h"
#include "utils/regexp.h"
#include "utils/text.h"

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

/// Reads each picture once, when a chapter first shows it.
class Pictures {
public:
    Pictures(const EpubArchive& epub, const std::function<QString(qsizetype)>& urlOf) : epub_(epub), urlOf_(urlOf) {}

    /// The address of the picture that `link` in `document` leads to.
    QString urlOf(const QString& link, const QString& document) {
        const QString path = EpubArchive::pathOf(link, document);
        if (path.isEmpty() || !epub_.contains(path)) return link;
        auto known = numbers_.constFind(path);
        if (known == numbers_.cend()) {
            try {
                book_.pictures.append(epub_.picture(path));
            } catch (const Error&) {
                return link;
            }
            known = numbers_.insert(path, book_.pictures.size() - 1);
        }
        return urlOf_(*known);
    }

    void addCover() {
        if (epub_.cover().isEmpty()) return;
        urlOf(epub_.cover(), {});
        if (numbers_.contains(epub_.cover())) book_.cover = numbers_.value(epub_.cover());
    }

    EpubBook take() { return std::move(book_); }

private:
    const EpubArchive& epub_;
    const std::function<QString(qsizetype)>& urlOf_;
    QHash<QString, qsizetype> numbers_;
    EpubBook book_;
};

bool hasWords(const QString& text) {
    return !trim(RegExp(u"<img[^>]*>"_s).replaceAll(text, QString())).isEmpty();
}

/// Spaced as a reader sees it: "2.1.&nbsp;概览" in a heading is "2.1. 概览" in the contents.
QString spacedOnce(QStringView text) {
    QString spaced;
    bool space = false;
    for (const QChar c : text) {
        if (isWhiteSpace(c)) {
            space = !spaced.isEmpty();
            continue;
        }
        if (std::exchange(space, false)) spaced += u' ';
        spaced += c;
    }
    return spaced;
}

/// Only whole lines go: the chapter "雪" may well begin with "雪下了一夜". A chapter that takes in parts with
/// no text of their own loses their headings too.
QString withoutTitles(const QString& text, const QStringList& titles) {
    QStringList spacedTitles;
    for (const QString& title : titles) spacedTitles.append(spacedOnce(title));
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype end = std::find(text.begin() + start, text.end(), u'\n') - text.begin();
        const QString line = spacedOnce(QStringView(text).sliced(start, end - start));
        if (!line.isEmpty() && !spacedTitles.contains(line)) return trimLeft(text.sliced(start));
        start = end + 1;
    }
    return {};
}

/// What stands in a chapter for a document that the book names but cannot give.
QString markOfGap(const EpubArchive& epub, const QString& document) {
    const QString why = epub.contains(document) ? u"%1 已损坏"_s : u"书中没有 %1"_s;
    return u"<p>【此处缺失一部分：%1】</p>"_s.arg(why.arg(document).toHtmlEscaped());
}

}  // namespace

EpubBook parseEpub(const QString& path, const QString& bookName,
                   const std::function<QString(qsizetype picture)>& pictureUrl) {
    const EpubArchive epub(path);
    Pictures pictures(epub, pictureUrl);
    QHash<QString, QList<qsizetype>> entriesByDocument;
    for (qsizetype entry = 0; entry < epub.contents().size(); ++entry) {
        entriesByDocument[epub.contents()[entry].document].append(entry);
    }

    QString frontMatter;
    std::map<qsizetype, QString> texts;
    QString* running = &frontMatter;
    std::optional<FormatError> firstMissing;
    qsizetype missing = 0;
    for (const QString& document : epub.readingOrder()) {
        EpubMarkup markup;
        try {
            markup = EpubMarkup::of(epub.text(document));
        } catch (const FormatError& error) {
            // The rest of the book is worth having; the reader sees where the gap is.
            if (!firstMissing) firstMissing = error;
            ++missing;
            markup.html = markOfGap(epub, document);
        }
        const auto pictureOf = [&](const QString& link) { return pictures.urlOf(link, document); };
        qsizetype start = 0;
        for (const Cut& cut : cutsOf(markup, entriesByDocument.value(document), epub)) {
            *running += epubText(markup.html.sliced(start, cut.offset - start), pictureOf);
            running = &texts[cut.entry];
            start = cut.offset;
        }
        *running += epubText(markup.html.sliced(start), pictureOf);
    }
    if (firstMissing && missing == epub.readingOrder().size()) throw *firstMissing;
    pictures.addCover();

    EpubBook book = pictures.take();
    if (hasWords(frontMatter)) book.chapters.append({bookName, trimLeft(frontMatter)});
    // A part whose heading is all it holds, such as one that links the same file as its first chapter,
    // is no page of its own: it opens that chapter, whose name then says both.
    QStringList titles;
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        titles.append(epub.contents()[it->first].title);
        const QString text = withoutTitles(std::exchange(it->second, {}), titles);
        if (text.isEmpty() && std::next(it) != texts.end()) continue;
        book.chapters.append({titles.join(u' '), text});
        titles.clear();
    }
    if (book.chapters.isEmpty()) throw FormatError(u"书中没有文字"_s);
    return book;
}

}  // namespace qoru
