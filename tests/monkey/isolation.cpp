#include "isolation.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "utils/text.h"

namespace qoru::monkey {
namespace {

QString lastError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

void writeProcFile(const char* path, const QByteArray& text) {
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        throw std::runtime_error(std::string("cannot write ") + path);
    }
}

/// Root may make the namespaces at once; anyone else first becomes root of a user namespace.
void enterNamespaces() {
    constexpr int kWanted = CLONE_NEWNET | CLONE_NEWNS;
    if (unshare(kWanted) == 0) return;
    const uid_t user = getuid();
    const gid_t group = getgid();
    if (unshare(CLONE_NEWUSER | kWanted) != 0) {
        throw std::runtime_error("cannot cut the program off the network: " + lastError().toStdString());
    }
    writeProcFile("/proc/self/setgroups", "deny");
    writeProcFile("/proc/self/uid_map", "0 " + QByteArray::number(user) + " 1");
    writeProcFile("/proc/self/gid_map", "0 " + QByteArray::number(group) + " 1");
}

/// A new network namespace has a loopback device that is down.
void raiseLoopback() {
    const int control = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    const bool up = control >= 0 && ioctl(control, SIOCGIFFLAGS, &request) == 0 &&
                    (request.ifr_flags |= IFF_UP, ioctl(control, SIOCSIFFLAGS, &request) == 0);
    if (control >= 0) close(control);
    if (!up) throw std::runtime_error("cannot raise the loopback device: " + lastError().toStdString());
}

/// The folder right below /tmp that holds this program, where it lies there: a /tmp of its own would hide it.
QByteArray ownFolderInTmp() {
    const QByteArray program = QFile::encodeName(QFileInfo(u"/proc/self/exe"_s).canonicalFilePath());
    if (!program.startsWith("/tmp/")) return {};
    return program.left(program.indexOf('/', qsizetype(sizeof "/tmp/" - 1)));
}

/// Mounts the folder that `kept` opened at `path` again, within the new /tmp.
void mountAgain(int kept, const QByteArray& path) {
    const QByteArray source = "/proc/self/fd/" + QByteArray::number(kept);
    if (mkdir(path.constData(), 0700) != 0 ||
        mount(source.constData(), path.constData(), nullptr, MS_BIND | MS_REC, nullptr) != 0) {
        throw std::runtime_error("cannot keep the program's folder " + path.toStdString() + ": " +
                                 lastError().toStdString());
    }
    close(kept);
}

}  // namespace

QString isolate() {
    enterNamespaces();
    raiseLoopback();
    // Private first: nothing mounted here may show outside.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return u"the files stay writable: "_s + lastError();
    }
    const QByteArray ownFolder = ownFolderInTmp();
    const int kept = ownFolder.isEmpty() ? -1 : open(ownFolder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (mount("tmpfs", "/tmp", "tmpfs", MS_NOSUID | MS_NODEV, "mode=1777") != 0) {
        return u"no /tmp of its own: "_s + lastError();
    }
    if (kept >= 0) mountAgain(kept, ownFolder);
    qputenv("TMPDIR", "/tmp");
    if (mount(nullptr, "/", nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        return u"the files stay writable: "_s + lastError();
    }
    return {};
}

}  // namespace qoru::monkey
