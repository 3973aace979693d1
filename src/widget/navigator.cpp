#include "widget/navigator.h"

#include <QCoreApplication>
#include <QQmlEngine>

#include <algorithm>

#include "utils/log.h"
#include "utils/toasting_failure.h"
#include "utils/utils.h"

namespace qoru {
namespace {

std::shared_ptr<PageController> adopt(std::unique_ptr<PageController> controller) {
    QQmlEngine::setObjectOwnership(controller.get(), QQmlEngine::CppOwnership);
    // Deleted later, because a controller closes itself from inside its own functions.
    return {controller.release(), [](QObject* old) { old->deleteLater(); }};
}

}  // namespace

Navigator::Navigator(std::vector<Route> routes) : routes_(std::move(routes)) {}

Navigator::~Navigator() {
    ended_ = true;
    while (!entries_.empty()) {
        const Entry entry = std::move(entries_.back());
        entries_.pop_back();
        entry.closed.complete();
    }
    miniPlayer_.reset();
    // Controllers refer to their navigator, so none may be left over.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Whoever still waits for a page wakes now, finds its owner gone, and ends.
    QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
}

void Navigator::open(const QString& name, const RouteArguments& arguments) {
    toastingFailure(toNamed(name, arguments));
}

void Navigator::back() {
    if (entries_.size() > 1) entries_.back().controller->onBack();
}

void Navigator::remove(const PageController& controller, std::any value) {
    if (&controller == miniPlayer_.get()) return setMiniPlayer(nullptr);
    const auto found = std::ranges::find(entries_, &controller, [](const Entry& e) { return e.controller.get(); });
    if (found == entries_.end()) return;
    const auto end = std::find_if(found + 1, entries_.end(), [&](const Entry& above) {
        return controller.kind() == PageController::Kind::overlay ||
               above.controller->kind() == PageController::Kind::page;
    });
    std::vector<Entry> leaving(std::make_move_iterator(found), std::make_move_iterator(end));
    entries_.erase(found, end);

    std::erase_if(saving_, [](const auto& closed) { return closed.isCompleted(); });
    for (; !leaving.empty(); leaving.pop_back()) {
        emit removed(leaving.back().controller.get());
        saving_.push_back(leaving.back().closed);
        finish(leaving.back(), leaving.size() == 1 ? value : std::any());
    }
}

QCoro::Task<> Navigator::finish(Entry entry, std::any value) {
    try {
        co_await entry.controller->onClose();
    } catch (const std::exception& error) {
        Utils::toast(Utils::getExceptionMessage(error));
        logLine(u"closing %1 failed: %2"_s.arg(entry.controller->view(), errorText(error)));
    }
    entry.closed.complete(std::move(value));
}

QCoro::Task<> Navigator::closeAll() {
    ended_ = true;
    while (!entries_.empty()) entries_.back().controller->close();
    const auto saving = std::exchange(saving_, {});
    for (const auto& closed : saving) co_await closed.future();
}

void Navigator::setMiniPlayer(std::unique_ptr<PageController> controller) {
    miniPlayer_ = controller ? adopt(std::move(controller)) : nullptr;
    emit miniPlayerChanged();
}

QString Navigator::currentRoute() const {
    return entries_.empty() ? QString() : entries_.back().route;
}

RouteArguments Navigator::currentArguments() const {
    return entries_.empty() ? RouteArguments() : entries_.back().arguments;
}

std::vector<std::shared_ptr<PageController>> Navigator::stack() const {
    std::vector<std::shared_ptr<PageController>> controllers;
    std::ranges::transform(entries_, std::back_inserter(controllers), &Entry::controller);
    return controllers;
}

std::unique_ptr<PageController> Navigator::build(const QString& name, const RouteArguments& arguments) {
    const auto found = std::ranges::find(routes_, name, &Route::name);
    if (found == routes_.end()) throw Error(u"没有页面 "_s + name);
    return found->build(*this, arguments);
}

QCoro::Task<std::any> Navigator::pushNamed(QString name, RouteArguments arguments) {
    std::unique_ptr<PageController> controller = build(name, arguments);
    if (name == currentRoute()) co_return std::any();
    QCoro::Task<std::any> closed = pushEntry(std::move(controller), name, arguments);
    co_return co_await closed;
}

QCoro::Task<std::any> Navigator::pushEntry(std::unique_ptr<PageController> controller, QString route,
                                           RouteArguments arguments) {
    const Completer<std::any> closed;
    if (ended_) {
        closed.complete();
        return closed.future();
    }
    const std::shared_ptr<PageController> shared = adopt(std::move(controller));
    entries_.push_back({shared, std::move(route), std::move(arguments), closed});
    emit pushed(shared);
    shared->onInit();
    return closed.future();
}

}  // namespace qoru
