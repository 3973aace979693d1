#pragma once

#include <QHash>
#include <QSize>
#include <QStringList>

#include <optional>

namespace qoru {

/// A chapter as it was loaded, before conversion and filters.
struct ChapterText {
    int index = 0;
    QString name;
    QStringList content;                 ///< The paragraphs.
    QString host;                        ///< Of the book's rule; it completes the addresses of pictures.
    QHash<QString, QSize> pictureSizes;  ///< By URL. A picture that could not be measured is missing.
};

/// Cuts the texts at line breaks and at runs of white space, but keeps a preformatted line whole. There is
/// always one paragraph at least.
QStringList splitParagraphs(const QStringList& texts);

/// A paragraph that stands for a picture: an HTML picture tag, or "@img", the address and optionally
/// "@headers" and a JSON object.
struct PictureLine {
    QString url;
    QString source;  ///< The picture string: the URL with the header fields.

    /// Nothing for text, and for a line that names no picture. Headers that do not parse are left out.
    static std::optional<PictureLine> parse(const QString& paragraph, const QString& host);
};

}  // namespace qoru
