#pragma once

#include <functional>
#include <optional>
#include <stop_token>

#include "page/novel/layout/chapter_layout.h"
#include "page/novel/model/open_book.h"

namespace qoru {

/// Paginates the book's chapters off the UI thread. What it delivers fits the settings and the view's size
/// as they are on delivery; a chapter being laid out for others stops there and begins again. Its tasks fail
/// with CancelledError once the book's loads are cancelled.
class Typesetter {
public:
    explicit Typesetter(OpenBook& book);

    const ReadSetting& readSetting() const { return readSetting_; }
    QSizeF viewSize() const { return viewSize_; }

    /// These are true when the pages made so far no longer fit.
    bool didUpdateReadSetting();
    bool setViewSize(QSizeF size);

    /// With a `place`, `early` is given the pages up to the one that holds it as soon as they are laid out,
    /// unless the chapter ends first. A stop asked of `dropped` ends the layout with a CancelledError.
    QCoro::Task<Spans> buildSpans(ChapterText text, std::optional<TextPosition> place = std::nullopt,
                                  std::function<void(Spans)> early = {}, std::stop_token dropped = {});

    /// Loads the chapter first. Null when the rule gives no content; throws when the site fails. With
    /// `firstPage`, that is given the chapter's first pages as soon as they are laid out, as `early` is.
    QCoro::Task<Spans> loadSpans(int index, std::stop_token dropped = {}, std::function<void(Spans)> firstPage = {});

private:
    OpenBook& book_;
    Canceller stale_;  ///< Cancelled when the settings or the view's size change.
    ReadSetting readSetting_;
    QSizeF viewSize_{360, 640};  ///< Until a view tells its own.
};

}  // namespace qoru
