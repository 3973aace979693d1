#include "page/local_improt/epub_book.h"

#include <algorithm>
#include <map>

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
    for (const QString& document : epub.readingOrder()) {
        const EpubMarkup markup = EpubMarkup::of(epub.text(document));
        const auto pictureOf = [&](const QString& link) { return pictures.urlOf(link, document); };
        qsizetype start = 0;
        for (const Cut& cut : cutsOf(markup, entriesByDocument.value(document), epub)) {
            *running += epubText(markup.html.sliced(start, cut.offset - start), pictureOf);
            running = &texts[cut.entry];
            start = cut.offset;
        }
        *running += epubText(markup.html.sliced(start), pictureOf);
    }
    pictures.addCover();

    EpubBook book = pictures.take();
    if (hasWords(frontMatter)) book.chapters.append({bookName, trimLeft(frontMatter)});
    for (auto& [entry, text] : texts) {
        const QString& title = epub.contents()[entry].title;
        book.chapters.append({title, withoutTitle(std::exchange(text, {}), title)});
    }
    if (book.chapters.isEmpty()) throw FormatError(u"书中没有文字"_s);
    return book;
}

}  // namespace qoru
