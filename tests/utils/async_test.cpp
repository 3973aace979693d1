/*
 * Checks how results and errors reach whoever waits: through a completer, from pool work, and from
 * a detached task that nobody waits for.
 */
#include "utils/async.h"

#include <QThread>

#include "support/testing.h"
#include "utils/cancellation.h"

namespace qoru {
namespace {

TEST(Completer, GivesItsFirstOutcomeToEveryWaiterFromTheEventLoop) {
    const Completer<QString> completer;
    auto first = completer.future();
    auto second = completer.future();

    completer.complete(u"one"_s);
    completer.fail(Error(u"too late"_s));

    // The outcome is set, yet waiters are told only later, once the event loop runs.
    EXPECT_FALSE(first.isReady());
    EXPECT_EQ(await(std::move(first)), "one");
    EXPECT_EQ(await(std::move(second)), "one");
    EXPECT_EQ(await(completer.future()), "one");
}

TEST(RunInPool, WorksOffTheThreadAndKeepsTheErrorsType) {
    EXPECT_NE(await(runInPool(&QThread::currentThread)), QThread::currentThread());
    EXPECT_EQ(*await(runInPool([] { return std::make_unique<int>(7); })), 7);
    EXPECT_THROW(await(runInPool([] { throw FormatError(u"bad"_s); })), FormatError);
}

// The `co_return` makes this a coroutine, so the error ends up in the task and not at the caller.
QCoro::Task<> failing(std::exception_ptr error) {
    std::rethrow_exception(error);
    co_return;
}

TEST(Detach, TellsAFailureButNotTheEndOfWorkThatWasStopped) {
    // Static, as a lambda with captures would not convert to the handler's function pointer.
    static QStringList printed;
    const auto before = qInstallMessageHandler([](QtMsgType, const auto&, const QString& text) { printed += text; });
    detach(failing(std::make_exception_ptr(CancelledError())));
    detach(failing(std::make_exception_ptr(Error(u"broken"_s))));
    qInstallMessageHandler(before);
    EXPECT_EQ(printed, QStringList{"background task failed: broken"});
}

}  // namespace
}  // namespace qoru
