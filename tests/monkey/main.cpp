// qoru-monkey: random real input against the real program, whose sites fail at random.
//
// The parent process only watches; the program runs in a child, cut off from every network but its own
// loopback, on a temporary home and a display of its own. See --help.

#include <QDesktopServices>
#include <QDir>
#include <QRegularExpression>
#include <QTimer>

#include <execinfo.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <random>

#include "database/site_rule_manage.h"
#include "flaky_site.h"
#include "isolation.h"
#include "monkey.h"
#include "options.h"
#include "page/loading/app_loading_controller.h"
#include "report.h"
#include "supervisor.h"
#include "support/private_display.h"
#include "support/running_app.h"
#include "support/temporary_home.h"
#include "utils/toasts.h"
#include "widget/gui_application.h"

#ifdef __SANITIZE_ADDRESS__
/// Keeps libraries loaded to the end: what an unloaded one's globals pointed to would count as leaked.
extern "C" int dlclose(void*) noexcept {
    return 0;
}

/// A report of undefined behaviour is of little use without the calls that led there.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}
#endif

namespace qoru::monkey {
namespace {

using namespace std::chrono_literals;

// The heart timer in runProgram() fires this often on the UI thread, so a blocked event loop falls
// silent. A limit of 5 s is 25 beats missed in a row, one of 15 s is 75.
constexpr auto kBeat = 200ms;

#ifdef __SANITIZE_ADDRESS__
/// Everything is slower under the sanitizers, the first look at a page above all.
constexpr std::chrono::milliseconds kHangLimit = 15s;
#else
constexpr std::chrono::milliseconds kHangLimit = 5s;
#endif

// The figures in this text are written by hand: 300 inputs comes from parseOptions(), 5000 and
// 15000 from kHangLimit. Change them together.
const char* const kUsage = R"(usage: qoru-monkey [options]
Sends random clicks, drags, wheel turns, keys, text and window sizes to the real program, whose sites
fail at random, and fails on a crash, a QML warning, an uncaught exception, a hang of the UI thread, a
page that Esc cannot leave, or a sanitizer's report.
  --seed N          the seed of all choices (default: a new one, printed)
  --events N        stop after N inputs
  --seconds N       stop after N seconds (--minutes N the same); without either, 300 inputs
  --faults SHARE    the share of requests that the site spoils, from 0 to 1 (default 0.3)
  --hang-limit MS   how long the UI thread may be still (default 5000, 15000 under the sanitizers)
  --keep-going      carry on after a fault that leaves the program running, and report them all
  --log FILE        the whole story (default: qoru-monkey-SEED.log in the current folder)
  --screenshots DIR where pictures of stuck pages go (default: beside the log)
)";

// Without a mistake this is the answer to --help and exits with 0; with one it exits with 2. It
// must not return: parseOptions() goes on to read argv[index] right after its checks, trusting
// that a bad index never gets there.
[[noreturn]] void usage(const std::string& mistake = {}) {
    if (!mistake.empty()) std::cerr << "qoru-monkey: " << mistake << "\n";
    std::cerr << kUsage;
    std::exit(mistake.empty() ? EXIT_SUCCESS : 2);
}

// ---- In the child: the program under test ----

/// Takes every link that the program would open in a browser or a file manager.
class Browser : public QObject {
    Q_OBJECT

public:
    Browser() {
        // Qt finds the handler by the name "open" at run time, which is why that method has to be
        // Q_INVOKABLE. A rename would still compile.
        for (const char* scheme : kSchemes) QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~Browser() override {
        // Qt keeps a pointer to the handler object, which would dangle if the schemes stayed
        // registered after this object is gone.
        for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    Q_INVOKABLE void open(const QUrl& url) { report::note(u"would open outside: "_s + url.toString()); }

private:
    static constexpr std::array kSchemes = {"http", "https", "file", "mailto"};
};

// The handler that was in force before watchMessage(), which passes every message on to it.
// qInstallMessageHandler() returns Qt's default one if no other was set, so it is not null once
// runProgram() has stored it.
QtMessageHandler printMessage = nullptr;

/// The tests' rule: any QML warning is a failure. So is a task that failed with nobody to tell.
void watchMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    static const QRegularExpression aboutQml(uR"(\.qml\b|\bQML\b|QQml|QQuick|^qt\.(qml|quick)|<Unknown File>)"_s);
    // The category comes first because the pattern is anchored for it: "qt.qml.binding" matches at
    // the start of the joined text. Filling three places in one call also keeps a "%1" inside a
    // message from being replaced.
    const QString described =
        u"%1 %2 %3"_s.arg(QString::fromLatin1(context.category), QString::fromLatin1(context.file), message);
    // Qt aborts the process as soon as the handler returns from a fatal message, so the report has
    // to go out here.
    if (type == QtFatalMsg) {
        report::fail(u"fatal"_s, message);
    } else if ((type == QtWarningMsg || type == QtCriticalMsg) && described.contains(aboutQml)) {
        report::fail(u"qml"_s, message);
    } else if (message.startsWith(u"background task failed"_s)) {
        report::fail(u"exception"_s, message);
    }
    printMessage(type, context, message);
}

#ifndef __SANITIZE_ADDRESS__
/// The sanitizers print their own.
void onCrash(int signal) {
    // The frames go into a fixed array on the stack and straight to the descriptor, since the heap
    // may be what broke. Deeper stacks are cut at 64 frames.
    constexpr int kDepth = 64;
    void* frames[kDepth];
    const char header[] = "qoru-monkey: a crash; the stack:\n";
    (void)!write(STDERR_FILENO, header, sizeof header - 1);
    backtrace_symbols_fd(frames, backtrace(frames, kDepth), STDERR_FILENO);
    // With the default action restored, raising the signal again ends the process by that same
    // signal, and its exit status shows the crash rather than a normal exit.
    std::signal(signal, SIG_DFL);
    raise(signal);
}
#endif

void onTerminate() {
    QString what = u"std::terminate"_s;
    // There is no current exception when terminate was called for another reason, such as
    // destroying a joinable thread; the plain text stays then. Rethrowing is the way to get at the
    // type and message.
    if (const std::exception_ptr error = std::current_exception()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& thrown) {
            what = u"uncaught "_s + QString::fromUtf8(typeid(thrown).name()) + u": "_s + errorText(thrown);
        } catch (...) {
            what = u"uncaught exception of an unknown type"_s;
        }
    }
    report::fail(u"exception"_s, what);
    // Abort raises SIGABRT, so in a build without the sanitizers onCrash() prints the stack next.
    std::abort();
}

// Runs the program under test in the forked child and returns its exit code. The order of the
// setup matters: the report pipe opens before anything can fail, isolation comes before threads
// start, and the crash handlers are in place before the application exists.
int runProgram(const Options& given, int reports, char* name) {
    Options options = given;
    // A group of its own lets the child and what it starts be signalled together. main() makes the
    // same call from the parent's side, so the group exists whichever process runs first.
    setpgid(0, 0);
    // The kernel kills the child if the parent dies, so no program is left running unwatched.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    report::open(reports);
    // Opened before the files turn read-only, and written through the descriptor afterwards.
    if (!options.screenshots.isEmpty()) {
        const int folder = open(QFile::encodeName(options.screenshots).constData(), O_PATH | O_DIRECTORY);
        // An empty folder name switches the pictures off; Monkey::fail() then reports without one.
        options.screenshots = folder < 0 ? QString() : u"/proc/self/fd/%1"_s.arg(folder);
    }
    try {
        if (const QString warning = isolate(); !warning.isEmpty()) report::info(u"warning: "_s + warning);
    } catch (const std::exception& error) {
        report::fail(u"setup"_s, QString::fromUtf8(error.what()));
        return EXIT_FAILURE;
    }
    // Where the kernel restricts tracing to ancestors, this lets a debugger attach that is not an
    // ancestor of the child.
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY);
#ifndef __SANITIZE_ADDRESS__
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(signal, onCrash);
#endif
    std::set_terminate(onTerminate);

    // Home and display come before the application, which connects to its display while it is
    // constructed. Destruction runs the other way round, so the application goes before them.
    const TemporaryHome home;
    const PrivateDisplay display;
    int argc = 1;
    char* argv[] = {name, nullptr};
    const GuiApplication application(argc, argv);
    printMessage = qInstallMessageHandler(watchMessage);
    const Browser browser;
    QObject::connect(&Toasts::instance(), &Toasts::posted,
                     [](const QString& text) { report::note(u"toast: "_s + text); });
    QTimer heart;
    QObject::connect(&heart, &QTimer::timeout, [] { report::beat(); });
    heart.start(kBeat);

    try {
        // Declared before the app, the site is destroyed after it and can still answer requests
        // while the app shuts down.
        FlakySite site(options.seed, options.faultRate);
        RunningApp app;
        const auto* const loading = app.navigator().top<AppLoadingController>();
        if (!loading || !loading->home()) {
            report::fail(u"start"_s, u"the home page never showed: "_s + (loading ? loading->failure() : QString()));
            return EXIT_FAILURE;
        }
        // Waited for, so that the rules are in the database before the first input.
        await(SiteRuleManage::updateAll(site.rules()));
        report::note(u"%1 sites stored, served at %2"_s.arg(site.rules().size()).arg(site.url()));

        Monkey monkey(app, site, options);
        monkey.run();
        report::info(u"sent %1 inputs; the site had %2"_s.arg(monkey.sent()).arg(site.tally()));
        report::info(u"places seen, by how often it came there:"_s);
        for (const QString& line : monkey.coverage()) report::info(line);
        app.quit();
        report::rest();
    } catch (const std::exception& error) {
        report::fail(u"exception"_s, u"the run ended on: "_s + errorText(error));
    }
    // Also reached after an exception, which skips the call inside the try block. That one runs
    // before the monkey, the app and the site are destroyed.
    report::rest();
    return report::failures() > 0 ? EXIT_FAILURE : EXIT_SUCCESS;
}

}  // namespace

Options parseOptions(int argc, char** argv) {
    Options options;
    options.seed = std::random_device()() % 1'000'000;
    options.hangLimit = kHangLimit;
    // Takes the argument after the option and moves the loop's index past it. Text left over after
    // the number is refused, so "12x" ends in the usage text. Values are read as doubles, which
    // allows "--minutes 0.5": 0.5 * 60 gives 30 seconds.
    const auto number = [&](int& index) {
        if (++index >= argc) usage(std::string(argv[index - 1]) + " needs a value");
        char* end = nullptr;
        const double value = std::strtod(argv[index], &end);
        if (*end || value < 0) usage(std::string("not a number: ") + argv[index]);
        return value;
    };
    for (int index = 1; index < argc; ++index) {
        const std::string_view option = argv[index];
        if (option == "--seed") {
            options.seed = std::uint64_t(number(index));
        } else if (option == "--events") {
            options.events = qint64(number(index));
        } else if (option == "--seconds") {
            options.duration = std::chrono::seconds(qint64(number(index)));
        } else if (option == "--minutes") {
            options.duration = std::chrono::seconds(qint64(number(index) * 60));
        } else if (option == "--faults") {
            options.faultRate = std::min(1.0, number(index));
        } else if (option == "--hang-limit") {
            options.hangLimit = std::chrono::milliseconds(qint64(number(index)));
        } else if (option == "--keep-going") {
            options.keepGoing = true;
        } else if (option == "--log") {
            if (++index >= argc) usage("--log needs a file");
            options.log = QString::fromLocal8Bit(argv[index]);
        } else if (option == "--screenshots") {
            if (++index >= argc) usage("--screenshots needs a folder");
            options.screenshots = QString::fromLocal8Bit(argv[index]);
        } else if (option == "--help" || option == "-h") {
            usage();
        } else {
            usage("unknown option " + std::string(option));
        }
    }
    // Monkey::run() takes zero as "no limit", and with both at zero it would not end by itself.
    if (options.events == 0 && options.duration.count() == 0) options.events = 300;
    // These defaults build on each other, so they wait until the options are read: the log's name
    // needs the final seed, and the pictures' folder needs the log's absolute path. "--log
    // out/a.log" started in /x gives /x/out/a.log, with pictures in /x/out.
    if (options.log.isEmpty()) options.log = u"qoru-monkey-%1.log"_s.arg(options.seed);
    options.log = QDir::current().absoluteFilePath(options.log);
    if (options.screenshots.isEmpty()) options.screenshots = QFileInfo(options.log).absolutePath();
    return options;
}

}  // namespace qoru::monkey

int main(int argc, char** argv) {
    using namespace qoru::monkey;
    const Options options = parseOptions(argc, argv);
    // Both folders are made here in the parent, before the child's files turn read-only;
    // runProgram() can only open a folder that exists.
    QDir().mkpath(QFileInfo(options.log).absolutePath());
    QDir().mkpath(options.screenshots);

    int reports[2];
    int console[2];
    // Close-on-exec keeps these descriptors out of programs started later. The copies that dup2()
    // makes below lose the flag, so such programs still write to the captured console.
    if (pipe2(reports, O_CLOEXEC) != 0 || pipe2(console, O_CLOEXEC) != 0) {
        std::perror("qoru-monkey: pipe");
        return EXIT_FAILURE;
    }
    // Text still in the buffer would be copied by the fork and printed twice.
    std::cout.flush();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("qoru-monkey: fork");
        return EXIT_FAILURE;
    }
    if (child == 0) {
        close(reports[0]);
        close(console[0]);
        dup2(console[1], STDOUT_FILENO);
        dup2(console[1], STDERR_FILENO);
        close(console[1]);
        return runProgram(options, reports[1], argv[0]);
    }
    setpgid(child, child);
    // The parent has to give up its own write ends: while one is open, reading the pipes never
    // comes to an end, even after the child has died.
    close(reports[1]);
    close(console[1]);
    return supervise(options, child, reports[0], console[0]);
}

#include "main.moc"
