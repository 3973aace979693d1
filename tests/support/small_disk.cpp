/*
 * Forks a child that mounts a size-limited tmpfs over the folder, runs the work there and sends
 * its text back through a pipe. The exit code tells the parent whether the disk could not be
 * mounted, the child failed or the text is complete.
 */
#include "support/small_disk.h"

#include <QDir>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "utils/error.h"
#include "utils/text.h"

namespace qoru {
namespace {

/// The child's exit code when it could not mount the disk.
constexpr int kNoDisk = 77;

bool writeText(const char* path, const std::string& text) {
    const int file = open(path, O_WRONLY);
    // The kernel takes a uid or gid map in a single write, so a partial one counts as failure.
    const bool written = file >= 0 && write(file, text.data(), text.size()) == ssize_t(text.size());
    if (file >= 0) close(file);
    return written;
}

/// A mount namespace of the child's own, through a user namespace where the child may not mount.
bool enterOwnMountNamespace() {
    if (unshare(CLONE_NEWNS) == 0) return true;
    // Both ids are read before unshare, because in a new user namespace they are unmapped until
    // the maps are written.
    const std::string uid = std::to_string(getuid());
    const std::string gid = std::to_string(getgid());
    // Without privileges the kernel refuses gid_map until setgroups is denied, so this order
    // matters.
    return unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && writeText("/proc/self/setgroups", "deny") &&
           writeText("/proc/self/uid_map", "0 " + uid + " 1") && writeText("/proc/self/gid_map", "0 " + gid + " 1");
}

[[noreturn]] void runChild(const QByteArray& folder, qint64 bytes, const std::function<QString()>& work, int out) {
    const std::string options = "mode=0700,size=" + std::to_string(bytes);
    // Making the mounts private first keeps the tmpfs from spreading to the parent's namespace.
    if (!enterOwnMountNamespace() || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        _exit(kNoDisk);
    }
    QString result;
    try {
        result = work();
    } catch (const std::exception& error) {
        result = errorText(error);
    }
    const QByteArray text = result.toUtf8();
    const bool written = write(out, text.constData(), text.size()) == text.size();
    // _exit skips the exit handlers and static destructors that the child inherited from the
    // parent.
    _exit(written ? 0 : 1);
}

}  // namespace

std::optional<QString> onSmallDisk(const QString& folder, qint64 bytes, const std::function<QString()>& work) {
    QDir().mkpath(folder);
    int ends[2];
    if (pipe(ends) != 0) throw Error(u"no pipe"_s);
    const pid_t child = fork();
    if (child < 0) throw Error(u"no child process"_s);
    if (child == 0) {
        close(ends[0]);
        runChild(QFile::encodeName(folder), bytes, work, ends[1]);
    }
    // While the parent held this end open, its read would never meet the end of the pipe.
    close(ends[1]);
    QByteArray text;
    char buffer[4096];
    // Reads to the end before waiting: a text larger than the pipe would block the child while
    // waitpid blocked the parent.
    for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, got);
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoDisk) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw Error(u"the child process failed"_s);
    return QString::fromUtf8(text);
}

}  // namespace qoru
