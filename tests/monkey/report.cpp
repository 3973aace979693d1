/*
 * Turns each message into one line, made of its kind, a space and its text, and writes it to the
 * descriptor that `open` stores. A newline inside the text is replaced by a visible sign, so the
 * reader can split the stream at newlines alone. The descriptor and the failure count are atomic,
 * because any thread may report.
 */
#include "report.h"

#include <unistd.h>

#include <atomic>

namespace qoru::monkey::report {
namespace {

/// A pipe writes a line this short in one piece, whichever threads write at once.
constexpr qsizetype kLongestLine = 3500;

std::atomic<int> channel{-1};
std::atomic<int> failureCount{0};

void send(const char* kind, const QString& text) {
    const int fd = channel.load();
    // Until `open` is called the message is dropped here, but `fail` has already counted it.
    if (fd < 0) return;
    QByteArray line = QByteArray(kind) + ' ' + text.toUtf8().replace('\n', " ⏎ ");
    if (line.size() > kLongestLine) line = line.first(kLongestLine) + "…";
    line += '\n';
    for (qsizetype written = 0; written < line.size();) {
        const ssize_t step = ::write(fd, line.constData() + written, size_t(line.size() - written));
        if (step <= 0) return;
        written += step;
    }
}

}  // namespace

void open(int fd) {
    channel = fd;
}

void beat() {
    send("beat", {});
}

void rest() {
    send("rest", {});
}

void event(qint64 number, const QString& text) {
    send("event", QString::number(number) + u' ' + text);
}

void note(const QString& text) {
    send("note", text);
}

void fail(const QString& kind, const QString& text) {
    ++failureCount;
    send("fail", kind + u' ' + text);
}

void info(const QString& text) {
    send("info", text);
}

int failures() {
    return failureCount;
}

}  // namespace qoru::monkey::report
