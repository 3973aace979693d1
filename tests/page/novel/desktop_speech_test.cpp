// The desktop's own speech service. This program is apart from the other tools' tests because its stacks are
// unwound the slow way, which the leak checker needs in order to name libspeechd's frames.

#include "tools_fixture.h"

namespace qoru {
namespace {

class DesktopSpeech : public ToolsTest {
protected:
    void TearDown() override {
        await(navigator.closeAll());
        ToolsTest::TearDown();
    }

    Navigator navigator{routes()};
};

TEST_F(DesktopSpeech, ReadingAloudSaysWhenNobodyAnswers) {
    setTtsService(nullptr);
    qputenv("SPEECHD_ADDRESS", "unix_socket:/nonexistent/speech");
    qputenv("SPEECHD_CMD", "/bin/false");
    open(navigator, PageSwitch::none);
    reader->readAloud()->speak();
    EXPECT_TRUE(toasted("朗读失败!没有可用的语音服务"));
    EXPECT_FALSE(reader->readAloud()->ttsMode());
}

}  // namespace
}  // namespace qoru
