/*
 * Starts the services in a fixed order and then builds the home page, which this controller owns.
 * A failed step ends the run with a message for the page, and retry() takes up the start at that
 * same step. Closing is passed on to the home page if it exists, and otherwise keeps a start still
 * under way from building it.
 */
#include "page/loading/app_loading_controller.h"

#include <QPointer>

#include <array>

#include "api/http/cache_store.h"
#include "companion_bridge/companion_lib.h"
#include "database/app_data_unique_mange.h"
#include "database/data_base_utils.h"
#include "platform/directories.h"
#include "utils/async.h"
#include "utils/error.h"
#include "utils/log.h"
#include "utils/text.h"
#include "widget/navigator.h"
#include "widget/reader_files.h"

namespace qoru {
namespace {

struct Step {
    QStringView failure;
    QCoro::Task<> (*run)();
    QString (*location)();  ///< Null when the step's own error says where.
};

QCoro::Task<> startCompanion() {
    if (!CompanionLib::initialized()) co_await CompanionLib::init();
}

constexpr std::array kSteps{
    Step{u"无法加载程序组件", startCompanion, nullptr},
    Step{u"无法打开数据库", DataBaseUtils::init, DataBaseUtils::path},
    Step{u"无法打开网络缓存", initcacheStore, temporaryDirectory},
};

QString describe(const Step& step, const std::exception& error) {
    const QString reason = errorText(error);
    // Adds the location only if the reason does not already contain it, so that the path is not
    // shown twice.
    if (!step.location || reason.contains(step.location())) return reason;
    return reason + u"\n位置: "_s + step.location();
}

}  // namespace

AppLoadingController::AppLoadingController(Navigator& navigator)
    : PageController(navigator, u"Qoru.Loading/AppLoadingPage"_s) {}

void AppLoadingController::onInit() {
    detach(init());
}

void AppLoadingController::retry() {
    // Works only after a failure. Clearing the failure before the new run makes a second call
    // return here, so two runs cannot overlap.
    if (failure_.isEmpty()) return;
    setFailure({}, {});
    detach(init());
}

QCoro::Task<> AppLoadingController::onClose() {
    // init() may be waiting for a step at this moment; it reads this flag when it resumes.
    closed_ = true;
    if (home_) co_await home_->onClose();
}

QCoro::Task<> AppLoadingController::init() {
    const QPointer alive(this);
    // The position is a member, so it outlasts a failed run. If step 1, the database, fails, a
    // retry begins at 1 and does not repeat step 0.
    for (; nextStep_ < kSteps.size(); ++nextStep_) {
        const Step& step = kSteps[nextStep_];
        try {
            co_await step.run();
        } catch (const std::exception& error) {
            if (alive) setFailure(step.failure.toString(), describe(step, error));
            co_return;
        }
        // `alive` is tested first, because `closed_` and the loop's own counter are members of an
        // object that may be gone.
        if (!alive || closed_) co_return;
    }
    // Not awaited: the home page does not wait for the font.
    detach(loadFontFile(AppDataUniqueMange::appDataUnique().novelFontFamily));
    logLine(u"初始化完成"_s);
    home_ = navigator().build(u"/home"_s);
    // Announced before onInit(), so the view can show the home page while it loads.
    emit changed();
    home_->onInit();
}

void AppLoadingController::setFailure(const QString& failure, const QString& detail) {
    failure_ = failure;
    failureDetail_ = detail;
    emit changed();
}

}  // namespace qoru
