#pragma once

#include <QSet>

#include "api/operation_frame.h"

namespace qoru {

/// Walks the pages of a chapter list or of a chapter, one after the other:
///
///     while (co_await paging.next()) { ... paging.analyzer() ... }
///
/// The walk ends after "maxPage", without a next URL, at a page whose body is missing, and at a page
/// whose request and body both repeat an earlier page's.
class Paging {
public:
    struct Rules {
        std::optional<QString> requestUrl;
        std::optional<QString> nextUrl;
        std::optional<QString> moreKeys;
        QString ruleKey;                   ///< Such as "chapterRule", for the labels of its steps.
        std::optional<QString> logPrefix;  ///< When present, each page's number goes to the console behind it.
    };

    /// `url` is the item's or the chapter's. Throws when `moreKeys` is no JSON object, or its "maxPage"
    /// no number.
    Paging(OperationFrame& frame, Rules rules, QString url, Json queryInfo);

    /// Fetches the next page; the first call runs the prelude before. False when the walk has ended.
    QCoro::Task<bool> next();

    /// Over the current page.
    AnalyzerManager& analyzer() { return *analyzer_; }

private:
    QCoro::Task<QString> nextUrlText();
    bool isRepeat(const PageInfo& page);

    OperationFrame& frame_;
    Rules rules_;
    QString url_;
    Json queryInfo_;
    QString moreKeysStatement_;
    std::optional<double> maxPage_;
    qint64 pageIndex_ = 0;
    std::optional<AnalyzerManager> analyzer_;
    QSet<std::pair<QString, size_t>> seen_;
    int pagesWithoutRequest_ = 0;
};

}  // namespace qoru
