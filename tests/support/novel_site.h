#pragma once

#include <QSet>

#include <map>

#include "model/search_item.h"
#include "model/site_rule.h"
#include "support/test_site.h"
#include "utils/async.h"

namespace qoru {

/// A site with one book, whose chapters a test can replace, break or hold back. Chapters count from 0.
class NovelSite {
public:
    explicit NovelSite(QString siteId = QStringLiteral("novels"));

    SiteRule rule() const;

    /// As a search would find it: without chapters.
    std::shared_ptr<SearchItem> book() const;

    static QString chapterName(int index);

    /// Several pages of them, each beginning with "<chapter>-<paragraph>", unless `texts` has the chapter.
    QStringList paragraphs(int index) const;

    qsizetype fetchesOf(int index) const;

    TestSite site;
    int chapterCount = 6;  ///< When negative, the chapter list fails.
    std::map<int, QStringList> texts;
    QSet<int> failing;
    std::map<int, Completer<>> held;  ///< These are answered once completed.

private:
    QCoro::Task<SiteReply> answerChapter(int index) const;

    QString siteId_;
};

}  // namespace qoru
