#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

#include "utils/async.h"
#include "widget/page_controller.h"
#include "widget/route_arguments.h"

namespace qoru {

struct Route {
    QString name;
    std::function<std::unique_ptr<PageController>(Navigator&, const RouteArguments&)> build;
};

/// The route of a controller made from `(Navigator&)` or from `(Navigator&, const RouteArguments&)`.
template <typename Controller>
Route route(const QString& name) {
    return {name, [](Navigator& navigator, [[maybe_unused]] const RouteArguments& arguments) {
                if constexpr (std::is_constructible_v<Controller, Navigator&, const RouteArguments&>) {
                    return std::make_unique<Controller>(navigator, arguments);
                } else {
                    return std::make_unique<Controller>(navigator);
                }
            }};
}

/// The stack of open pages, dialogs and sheets. It holds their controllers; a window only mirrors it.
class Navigator : public QObject {
    Q_OBJECT

public:
    /// Ends when a page has closed; with the value it closed with, if a T is asked for and it gave one.
    template <typename T>
    using Closed = QCoro::Task<std::conditional_t<std::is_void_v<T>, void, std::optional<T>>>;

    explicit Navigator(std::vector<Route> routes = {});
    ~Navigator() override;

    /// Opens a route without waiting for it. A failure becomes a toast.
    void open(const QString& name, const RouteArguments& arguments = RouteArguments());

    /// Opens a route and waits until it closes. The route that is on top already is not opened again.
    /// Throws for an unknown route, for wrong arguments and for a close value that is no T.
    template <typename T = void>
    Closed<T> toNamed(QString name, RouteArguments arguments = RouteArguments()) {
        return valueOf<T>(pushNamed(std::move(name), std::move(arguments)));
    }

    /// Makes a route's controller without opening it, for a page that shows another in a place of its own.
    /// Throws for an unknown route and for wrong arguments.
    std::unique_ptr<PageController> build(const QString& name, const RouteArguments& arguments = RouteArguments());

    /// The same as toNamed for a page or dialog that has no route.
    template <typename T = void>
    Closed<T> push(std::unique_ptr<PageController> controller) {
        return valueOf<T>(pushEntry(std::move(controller), {}, {}));
    }

    /// Asks the top page to leave, unless it is the only one.
    void back();

    /// Takes a page off the stack, wherever it is, with the dialogs over it.
    void remove(const PageController& controller, std::any value);

    /// Closes every page from the top down and waits until all have saved. Nothing opens afterwards.
    QCoro::Task<> closeAll();

    /// Null when the stack is empty or the top is no Controller.
    template <typename Controller = PageController>
    Controller* top() const {
        return entries_.empty() ? nullptr : dynamic_cast<Controller*>(entries_.back().controller.get());
    }

    /// Of the top entry; empty when it has no route.
    QString currentRoute() const;
    RouteArguments currentArguments() const;

    /// What floats over every page whose view has `showsMiniPlayer`, until it closes; null while there is none.
    const std::shared_ptr<PageController>& miniPlayer() const { return miniPlayer_; }
    void setMiniPlayer(std::unique_ptr<PageController> controller);

    /// From the bottom up.
    std::vector<std::shared_ptr<PageController>> stack() const;

signals:
    void pushed(const std::shared_ptr<qoru::PageController>& controller);
    void removed(qoru::PageController* controller);
    void miniPlayerChanged();

private:
    struct Entry {
        std::shared_ptr<PageController> controller;
        QString route;
        RouteArguments arguments;
        Completer<std::any> closed;
    };

    template <typename T>
    static Closed<T> valueOf(QCoro::Task<std::any> closed) {
        [[maybe_unused]] std::any value = co_await closed;
        if constexpr (!std::is_void_v<T>) {
            if (!value.has_value()) co_return std::nullopt;
            if (value.type() != typeid(T)) throw TypeError(u"页面返回值的类型不对"_s);
            co_return std::optional<T>(std::any_cast<T>(std::move(value)));
        }
    }

    QCoro::Task<std::any> pushNamed(QString name, RouteArguments arguments);
    QCoro::Task<std::any> pushEntry(std::unique_ptr<PageController> controller, QString route,
                                    RouteArguments arguments);
    static QCoro::Task<> finish(Entry entry, std::any value);

    std::vector<Route> routes_;
    std::vector<Entry> entries_;
    std::shared_ptr<PageController> miniPlayer_;
    std::vector<Completer<std::any>> saving_;  ///< Of the pages that have left and may still be in onClose.
    bool ended_ = false;
};

}  // namespace qoru
