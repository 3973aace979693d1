#include "my_app.h"

#include <QGuiApplication>
#include <QIcon>
#include <QTimer>

#include "config.h"
#include "database/data_base_utils.h"
#include "page/common/playback/my_audio_service.h"
#include "page/loading/app_loading_controller.h"
#include "platform/color_scheme.h"
#include "routes.h"

namespace qoru {
namespace {

/// A start that takes less goes straight to the home page, without a flash of the launch view.
constexpr std::chrono::milliseconds kLaunchViewDelay{100};

/// A page that never ends its saving must not keep a program without a window alive.
constexpr std::chrono::seconds kSavingLimit{10};

QCoro::Task<> closePages(Navigator& navigator, Completer<> closed) {
    co_await MyAudioService::stop();
    co_await navigator.closeAll();
    closed.complete();
}

}  // namespace

MyApp::MyApp() : navigator_(AppRoutes::getPages()) {
    QGuiApplication::setQuitOnLastWindowClosed(false);
    ColorScheme::instance().followDesktop();
    navigator_.open(u"/appinit"_s);
    window_.emplace(navigator_, u"QoruApp - "_s + config::kVersion);
    // Reading the icon loads every image plug-in. That can wait for the first frame.
    connect(
        &window(), &QQuickWindow::frameSwapped, this,
        [] { QGuiApplication::setWindowIcon(QPixmap(u":/assets/icons.png"_s, "PNG")); },
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    connect(&*window_, &AppWindow::closed, this, [this] { detach(shutDown()); });

    const auto show = [this] {
        if (!std::exchange(shown_, true)) window().show();
    };
    connect(navigator_.top<AppLoadingController>(), &AppLoadingController::changed, this, show, Qt::QueuedConnection);
    QTimer::singleShot(kLaunchViewDelay, this, show);
}

QCoro::Task<> MyApp::shutDown() {
    const QPointer alive(this);
    const Completer<> closed;
    QTimer::singleShot(kSavingLimit, this, [closed] { closed.complete(); });
    closePages(navigator_, closed);
    co_await closed.future();
    DataBaseUtils::close();
    if (alive) emit finished();
}

}  // namespace qoru
