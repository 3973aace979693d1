#pragma once

#include <QStringList>

#include "model/site_rule.h"

namespace qoru {

/// What the web view is given for a chapter: an address, or else a document.
struct WebChapter {
    QString url;
    QString html;

    /// Content that is one link is opened. Any other is shown itself, with its links resolved against the
    /// chapter's address; a fragment or plain text is set as an article. A rule that picks no content opens
    /// the chapter's address. Throws Error when there is nothing to show.
    static WebChapter of(const QStringList& content, const QString& chapterUrl, const SiteRule& rule);
};

}  // namespace qoru
