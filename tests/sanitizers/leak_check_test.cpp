// The leak checker as the sanitize preset sets it up (CMakePresets.json), at the end of a program one of
// whose threads runs on with a block of thread-locals that starts 16 bytes past a page, as some test's
// process now and then does. See the note on intercept_tls_get_addr in leaks.supp.

#include <QCoreApplication>
#include <QProcess>

#include <string>

#include "support/testing.h"

namespace qoru {
namespace {

constexpr int kPatienceMs = 60'000;

/// A file that the build puts beside this test.
QString beside(const QString& name) {
    return QCoreApplication::applicationDirPath() + u'/' + name;
}

TEST(LeakCheck, ScansAThreadThatRunsOnAtTheEndAndStillFindsALeak) {
    struct Ending {
        const char* argument;
        int exitCode;
        std::string reported;  ///< Empty: nothing at all.
    };
    for (const auto& [argument, exitCode, reported] : {
             Ending{"", 0, ""},
             Ending{"leak", 1, "Direct leak of 64 byte(s) in 1 object(s)"},
         }) {
        SCOPED_TRACE(argument);
        QProcess program;
        program.start(beside(u"qoru-late-thread"_s), {beside(u"qoru_thread_local_slot.so"_s), argument});
        ASSERT_TRUE(program.waitForFinished(kPatienceMs));
        const std::string errors = program.readAllStandardError().toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), exitCode) << errors;
        EXPECT_THAT(errors, testing::Not(testing::HasSubstr("fatal error"))) << errors;
        if (reported.empty())
            EXPECT_EQ(errors, "");
        else
            EXPECT_THAT(errors, testing::HasSubstr(reported));
    }
}

}  // namespace
}  // namespace qoru
