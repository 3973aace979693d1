/*
 * Checks the text of one filter and stores it in place of the filter the dialog was opened with.
 * The dialog closes only after the store succeeds, and ignores further submits until then.
 */
#include "page/content_filter/filter_dialog_controller.h"

#include <QPointer>

#include "database/novel_content_fulter_manage.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/text.h"
#include "utils/toasting_failure.h"
#include "utils/utils.h"

namespace qoru {

FilterDialogController::FilterDialogController(Navigator& navigator, NovelContentFilter filter)
    : PageController(navigator, u"Qoru.ContentFilter/FilterDialogView"_s, Kind::overlay), filter_(std::move(filter)) {}

void FilterDialogController::submit(const QString& src, const QString& to) {
    if (storing_) return;
    // A filter that finds nothing would be a row without a title. Blanks are kept: they can be what is replaced.
    if (src.isEmpty()) {
        Utils::toast(u"请填写过滤内容"_s);
        return;
    }
    // An edited filter keeps its time, and with it its place in the list.
    const qint64 addTime = filter_.addTime.value_or(nowMilliseconds());
    detach(toastingFailure(store(filter_.copyWith(addTime, {.src = src, .to = to, .topTime = filter_.topTime}))));
}

QCoro::Task<> FilterDialogController::store(NovelContentFilter edited) {
    const QPointer alive(this);
    storing_ = true;
    // Runs after a failure too, so the dialog stays open and can be submitted again.
    const auto finished = qScopeGuard([alive] {
        if (alive) alive->storing_ = false;
    });
    co_await NovelContentFulterManage::replace(filter_, edited);
    // The user may have closed the dialog during the write.
    if (alive) close();
}

}  // namespace qoru
