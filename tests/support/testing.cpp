#include "support/testing.h"

#include <optional>

#include "support/temporary_home.h"
#include "utils/async.h"
#include "utils/toasts.h"

QT_BEGIN_NAMESPACE

void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text << '"';
}

void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << testing::PrintToString(bytes.toStdString());
}

std::ostream& operator<<(std::ostream& out, const QString& text) {
    return out << text.toStdString();
}

QT_END_NAMESPACE

namespace qoru {
namespace {

/// The number of waiting coroutines that a test may leave behind.
int allowedToWait = 0;

class HomeForEachTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { home_.emplace(); }
    void OnTestEnd(const testing::TestInfo&) override { home_.reset(); }

    std::optional<TemporaryHome> home_;
};

/// Work that a test leaves under way would run on into the next test, or be cut off with the process and
/// leak. The work that the test's objects cancel as they go still has to come to its end, so this waits
/// for that after the test, and fails the test if some never ends. Comes before the home goes.
class NoWorkLeftOver : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { allowedToWait = waitingCoroutines(); }
    void OnTestEnd(const testing::TestInfo&) override {
        if (!waitUntil([] { return waitingCoroutines() <= allowedToWait; })) {
            ADD_FAILURE() << "work under way at the end of the test never ended: " << waitingCoroutines()
                          << " coroutines wait";
        }
    }
};

}  // namespace

int runTests(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new HomeForEachTest);
    listeners.Append(new NoWorkLeftOver);  // Listeners hear of a test's end in the reverse order.
    return RUN_ALL_TESTS();
}

void letWorkOutliveTheTest() {
    allowedToWait = waitingCoroutines();
}

ToastSpy::ToastSpy() {
    connect(&Toasts::instance(), &Toasts::posted, this, [this](const QString& message) { messages.append(message); });
}

QString thrownText(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return errorText(error);
    }
    return {};
}

}  // namespace qoru
