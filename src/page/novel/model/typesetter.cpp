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
    return true;
}

QCoro::Task<Spans> Typesetter::buildSpans(ChapterText text) {
    const std::stop_token cancel = book_.cancelToken();
    while (true) {
        const QSizeF size = viewSize_;
        const auto paginate = [text, size, setting = readSetting_, filters = NovelContentFulterManage::getAllSync()] {
            return std::make_shared<const ChapterLayout>(qoru::buildSpans(text, setting, size, filters));
        };
        const Spans spans = co_await runOnTextThread(paginate);
        throwIfCancelled(cancel);
        if (size == viewSize_ && spans->setting == readSetting_) co_return spans;
    }
}

QCoro::Task<Spans> Typesetter::loadSpans(int index) {
    const std::stop_token cancel = book_.cancelToken();
    const auto text = co_await book_.loadContent(index);
    throwIfCancelled(cancel);
    if (!text) co_return Spans();
    co_return co_await buildSpans(*text);
}

}  // namespace qoru
