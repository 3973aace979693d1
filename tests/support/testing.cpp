#include "support/testing.h"

#include <optional>

#include "support/temporary_home.h"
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

class HomeForEachTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { home_.emplace(); }
    void OnTestEnd(const testing::TestInfo&) override { home_.reset(); }

    std::optional<TemporaryHome> home_;
};

}  // namespace

int runTests(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new HomeForEachTest);
    return RUN_ALL_TESTS();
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
