#include "support/private_display.h"

#include <QFile>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace qoru {
namespace {

/// The server picks a free display and writes its number to `numberPipe` once it is ready.
[[noreturn]] void becomeServer(int numberPipe) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    dup2(numberPipe, STDOUT_FILENO);
    dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);
    execlp("Xvfb", "Xvfb", "-displayfd", "1", "-screen", "0", "1920x1200x24", "-nolisten", "tcp", "-noreset", nullptr);
    _exit(EXIT_FAILURE);
}

}  // namespace

PrivateDisplay::PrivateDisplay() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) qFatal("no pipe to Xvfb");
    server_ = fork();
    if (server_ == 0) becomeServer(ends[1]);
    close(ends[1]);

    QFile output;
    output.open(ends[0], QIODevice::ReadOnly | QIODevice::Unbuffered, QFile::AutoCloseHandle);
    const QByteArray number = output.readLine().trimmed();
    if (number.isEmpty()) qFatal("Xvfb did not start");

    qputenv("DISPLAY", ':' + number);
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    // Software rendering would otherwise take every core, in every test at once.
    qputenv("LP_NUM_THREADS", "2");
}

PrivateDisplay::~PrivateDisplay() {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
}

}  // namespace qoru
