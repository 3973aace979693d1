/*
 * Turns chapters into laid out pages on the text thread and hands them back to the UI. loadSpans
 * gets a chapter's text from the book and passes it to buildSpans, which lays it out again until
 * the result fits the current settings and view size. A change of either cancels stale_, which
 * stops the layout under way.
 */
#include "page/novel/model/typesetter.h"

#include "database/novel_content_fulter_manage.h"
#include "database/profile.h"
#include "page/novel/layout/page_painter.h"
#include "page/novel/layout/paginator.h"
#include "page/novel/layout/text_thread.h"

namespace qoru {

Typesetter::Typesetter(OpenBook& book) : book_(book), readSetting_(ReadSetting::fromProfile(Profile::instance())) {
    // Opening the fonts takes longer than a chapter does, and can go on while the view is made.
    startIn(textThread(), [setting = readSetting_, size = viewSize_] {
        const QString sample = QStringLiteral("第1章");
        paintPage(qoru::buildSpans({.name = sample, .content = {sample}}, setting, size, {}), 0, Qt::black, 1);
    });
}

bool Typesetter::didUpdateReadSetting() {
    if (!readSetting_.didUpdate(Profile::instance())) return false;
    readSetting_ = ReadSetting::fromProfile(Profile::instance());
    stale_.cancel();
    return true;
}

bool Typesetter::setViewSize(QSizeF size) {
    // The same size again must not stop a layout that fits.
    if (std::exchange(viewSize_, size) == size) return false;
    stale_.cancel();
    return true;
}

QCoro::Task<Spans> Typesetter::buildSpans(ChapterText text, std::optional<TextPosition> place,
                                          std::function<void(Spans)> early, std::stop_token dropped) {
    const std::stop_token cancel = book_.cancelToken();
    while (true) {
        // Size and token are taken anew on each round, for a change during the last one has
        // cancelled the old token.
        const QSizeF size = viewSize_;
        const std::stop_token stale = stale_.token();
        // The pagination stops at a paragraph's end when its pages no longer fit, or nobody wants them.
        std::stop_source unwanted;
        // Copies of a stop_source share one state, so either callback stops the same layout.
        const auto stop = [unwanted]() mutable { unwanted.request_stop(); };
        const std::stop_callback onStale(stale, stop);
        const std::stop_callback onDropped(dropped, stop);
        const Completer<Spans> first;
        const auto paginate = [text, size, setting = readSetting_, filters = NovelContentFulterManage::getAllSync(),
                               unwanted = unwanted.get_token(), place, first] {
            // Completes the early result with null when the layout ends or throws without handing
            // pages over; the wait for it below would otherwise not end.
            const auto noneEarly = qScopeGuard([first] { first.complete(nullptr); });
            std::optional<EarlyPages> handover;
            if (place) {
                const auto take = [first](ChapterLayout pages) {
                    first.complete(std::make_shared<const ChapterLayout>(std::move(pages)));
                };
                handover = EarlyPages{*place, take};
            }
            return std::make_shared<const ChapterLayout>(
                qoru::buildSpans(text, setting, size, filters, unwanted, handover));
        };
        QCoro::Task<Spans> whole = runOnTextThread(paginate);
        if (place) {
            const Spans pages = co_await first.take();
            throwIfCancelled(cancel);
            throwIfCancelled(dropped);
            // Pages made for old settings are held back, and the next round brings fitting ones.
            if (pages && !stale.stop_requested()) early(pages);
        }
        Spans spans;
        try {
            spans = co_await std::move(whole);
        } catch (const CancelledError&) {
            // The settings changed, or the pages were dropped, so it stopped.
        }
        // After these two checks, a layout that stopped can only have been stale, and the loop
        // starts again.
        throwIfCancelled(cancel);
        throwIfCancelled(dropped);
        // Checked by value once more, since the settings or size may have changed after the layout
        // was finished.
        if (spans && size == viewSize_ && spans->setting == readSetting_) co_return spans;
    }
}

QCoro::Task<Spans> Typesetter::loadSpans(int index, std::stop_token dropped, std::function<void(Spans)> firstPage) {
    const std::stop_token cancel = book_.cancelToken();
    const auto text = co_await book_.loadContent(index);
    throwIfCancelled(cancel);
    if (!text) co_return Spans();
    // The default position is the chapter's beginning, so the early pages end with its first page.
    const auto start = firstPage ? std::optional(TextPosition()) : std::nullopt;
    co_return co_await buildSpans(*text, start, std::move(firstPage), dropped);
}

}  // namespace qoru
