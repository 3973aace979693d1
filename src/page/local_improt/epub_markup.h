#pragma once

#include <QHash>
#include <QString>

namespace qoru {

/// What an XHTML document shows, as markup that an HTML parser reads right wherever it is cut at a tag.
struct EpubMarkup {
    QString html;                       ///< Without the title, scripts, styles, comments and declarations.
    QHash<QString, qsizetype> anchors;  ///< Where in `html` the element with that id or name starts.

    /// Never fails: many books are not well-formed. Entities are left as they are written.
    static EpubMarkup of(QStringView document);
};

}  // namespace qoru
