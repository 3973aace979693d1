/*
 * Runs regular expressions with libregexp over UTF-16 text. A pattern is compiled once into
 * bytecode, which a cache shares between threads, while each thread executes it in its own
 * workspace. Matching, replacing and splitting all go through search, which hands matches to a
 * visitor one at a time. Time slices and cancellation reach it through thread-local variables, so
 * they act only on searches of the thread that set them.
 */
#include "utils/regexp.h"

#include <QCache>
#include <QDeadlineTimer>
#include <quickjs.h>

#include <array>
#include <mutex>

#include "utils/cancellation.h"
#include "utils/error.h"
#include "utils/text.h"

extern "C" {
#include <libregexp.h>
}

namespace qoru {

namespace {

// Covers a whole search, including the time spent in its visitor, not each match.
constexpr std::chrono::seconds kTimeLimit{2};
constexpr size_t kMemoryLimit = size_t{512} << 20;
constexpr size_t kStackLimit = size_t{256} << 10;
constexpr qsizetype kCacheBytes = qsizetype{4} << 20;
constexpr int kUtf16Subject = 1;

/// Of the innermost RegExpTimeSlice and RegExpCancellation on this thread.
thread_local std::optional<std::chrono::steady_clock::time_point> sliceEnd;
thread_local std::stop_token cancelled;

/// libregexp asks a QuickJS context for memory, stack room and time, so each thread keeps a bare one.
class Workspace {
public:
    static Workspace& ofThisThread() {
        thread_local Workspace workspace;
        return workspace;
    }

    QByteArray compile(const QByteArray& source, int flags, const QString& pattern) {
        // QuickJS measures stack use from a recorded top, so it is set afresh from the current
        // call depth.
        JS_UpdateStackTop(runtime_);
        std::array<char, 128> message{};
        int size = 0;
        uint8_t* const code =
            lre_compile(&size, message.data(), message.size(), source.constData(), source.size(), flags, context_);
        if (!code) throw FormatError(u"正则表达式 /%1/ 写法有误 (%2)"_s.arg(pattern, message.data()));
        // The bytecode belongs to the context's allocator, so it is copied out and then released
        // with js_free.
        QByteArray bytecode(reinterpret_cast<const char*>(code), size);
        js_free(context_, code);
        return bytecode;
    }

    int execute(uint8_t** captures, const uint8_t* code, QStringView text, qsizetype from, QDeadlineTimer deadline) {
        // Set anew for each execution, because a visitor may run another search on this thread and
        // leave that one's deadline here.
        deadline_ = deadline;
        // libregexp asks the interrupt handler only now and then, so a long row of quick matches
        // could outrun the deadline without this check.
        if (deadline.hasExpired()) return LRE_RET_TIMEOUT;
        return lre_exec(captures, code, reinterpret_cast<const uint8_t*>(text.utf16()), static_cast<int>(from),
                        static_cast<int>(text.size()), kUtf16Subject, context_);
    }

private:
    Workspace() {
        JS_SetMemoryLimit(runtime_, kMemoryLimit);
        JS_SetMaxStackSize(runtime_, kStackLimit);
        JS_SetInterruptHandler(
            runtime_,
            [](JSRuntime*, void* self) -> int {
                // A nonzero result stops the match. Cancellation therefore looks like a timeout to
                // the caller, which has to tell the two apart.
                return static_cast<Workspace*>(self)->deadline_.hasExpired() || cancelled.stop_requested();
            },
            this);
    }

    ~Workspace() {
        JS_FreeContext(context_);
        JS_FreeRuntime(runtime_);
    }

    Q_DISABLE_COPY_MOVE(Workspace)

    JSRuntime* runtime_ = JS_NewRuntime();
    // Built from runtime_, so it must stay declared after it; the destructor frees them the other
    // way round.
    JSContext* context_ = JS_NewContextRaw(runtime_);
    QDeadlineTimer deadline_;
};

int flagsOf(RegExpOptions options) {
    return (options.ignoreCase ? LRE_FLAG_IGNORECASE : 0) | (options.multiLine ? LRE_FLAG_MULTILINE : 0) |
           (options.dotAll ? LRE_FLAG_DOTALL : 0) | (options.unicode ? LRE_FLAG_UNICODE : 0);
}

/// Without the unicode flag a pattern is a row of code units, so each surrogate is encoded by itself.
QByteArray sourceOf(const QString& pattern, int flags) {
    if (flags & LRE_FLAG_UNICODE) return pattern.toUtf8();
    QByteArray source;
    for (const QChar c : pattern) {
        if (!c.isSurrogate()) {
            source += QStringView(&c, 1).toUtf8();
            continue;
        }
        // Three bytes in the UTF-8 pattern for one code unit: 0xD83D becomes ED A0 BD. toUtf8
        // cannot encode half a pair.
        source += static_cast<char>(0xE0 | c.unicode() >> 12);
        source += static_cast<char>(0x80 | (c.unicode() >> 6 & 0x3F));
        source += static_cast<char>(0x80 | (c.unicode() & 0x3F));
    }
    return source;
}

QByteArray cachedBytecode(const QString& pattern, int flags) {
    static std::mutex mutex;
    static QCache<std::pair<QString, int>, QByteArray> cache(kCacheBytes);
    const std::pair key(pattern, flags);
    {
        const std::scoped_lock lock(mutex);
        // The copy is made under the lock, since another thread's insert may evict and delete the
        // cached object.
        if (const QByteArray* const known = cache.object(key)) return *known;
    }
    // Compiled without the lock, so a slow pattern holds up no other thread. Two threads may
    // compile the same one, and the later insert replaces an equal entry. A malformed pattern
    // throws here and is not cached.
    QByteArray bytecode = Workspace::ofThisThread().compile(sourceOf(pattern, flags), flags, pattern);
    const std::scoped_lock lock(mutex);
    // The cache owns the new object and may delete it at once if it costs too much, so the local
    // copy is what gets returned.
    cache.insert(key, new QByteArray(bytecode), bytecode.size() + pattern.size());
    return bytecode;
}

qsizetype nextCharacter(const QString& text, qsizetype at, bool unicode) {
    // With the unicode flag a step must not land inside a surrogate pair: from 0 it goes to 2 over
    // a pair, otherwise to 1.
    const bool pair = unicode && at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate();
    return at + (pair ? 2 : 1);
}

}  // namespace

std::optional<QString> RegExpMatch::group(qsizetype number) const {
    if (number < 0 || number > groupCount()) throw Error(u"正则表达式没有第 %1 组"_s.arg(number));
    const int from = bounds_[2 * number];
    const int to = bounds_[2 * number + 1];
    // A group that took no part has -1 as its bounds and gives nothing, while one that matched no
    // characters gives an empty text.
    if (from < 0 || to < from) return std::nullopt;
    return subject_.sliced(from, to - from);
}

RegExp::RegExp(const QString& pattern, RegExpOptions options)
    : pattern_(pattern), bytecode_(cachedBytecode(pattern, flagsOf(options))) {}

void RegExp::search(const QString& text, const std::function<bool(const RegExpMatch&)>& visit) const {
    const auto* const code = reinterpret_cast<const uint8_t*>(bytecode_.constData());
    const bool unicode = lre_get_flags(code) & LRE_FLAG_UNICODE;
    // A null subject would make every capture look unset.
    const QStringView subject(text.constData(), text.size());
    const auto* const base = reinterpret_cast<const uint8_t*>(subject.utf16());
    const QDeadlineTimer deadline(kTimeLimit);
    const std::optional<QDeadlineTimer> slice = sliceEnd ? std::optional(QDeadlineTimer(*sliceEnd)) : std::nullopt;
    // Remembers which limit comes first, as that decides which exception a timeout becomes.
    const bool sliced = slice && slice->deadlineNSecs() < deadline.deadlineNSecs();

    RegExpMatch match;
    match.subject_ = text;
    match.bounds_.resize(qsizetype{2} * lre_get_capture_count(code));
    QVarLengthArray<uint8_t*, RegExpMatch::kUsualBounds> captures(match.bounds_.size());
    for (qsizetype from = 0; from <= text.size();) {
        const int found =
            Workspace::ofThisThread().execute(captures.data(), code, subject, from, sliced ? *slice : deadline);
        if (found < 0) {
            // Checked first, since a cancelled match also ends with a negative result and would
            // otherwise be reported as a spent slice or limit.
            throwIfCancelled(cancelled);
            if (found == LRE_RET_TIMEOUT && sliced) throw RegExpSliceSpent();
            throw LimitError(u"正则表达式 /%1/ 回溯过多，已停止匹配"_s.arg(pattern_));
        }
        if (found == 0) return;
        for (qsizetype i = 0; i < captures.size(); ++i) {
            // Captures point at bytes and a code unit has two, so a byte offset of 6 becomes
            // position 3.
            match.bounds_[i] = captures[i] ? static_cast<int>((captures[i] - base) / 2) : -1;
        }
        // The same match object is overwritten in the next round, so a visitor that keeps it must
        // copy it.
        if (!visit(match)) return;
        // An empty match moves on by a character, or it would be found again forever. Searching at
        // text.size() is allowed: a* on "ba" matches at 0, at 1 and, empty, at 2.
        from = match.end() > match.start() ? match.end() : nextCharacter(text, match.end(), unicode);
    }
}

std::optional<RegExpMatch> RegExp::firstMatch(const QString& text) const {
    std::optional<RegExpMatch> first;
    search(text, [&](const RegExpMatch& match) {
        first = match;
        return false;
    });
    return first;
}

std::vector<RegExpMatch> RegExp::allMatches(const QString& text) const {
    std::vector<RegExpMatch> matches;
    search(text, [&](const RegExpMatch& match) {
        matches.push_back(match);
        return true;
    });
    return matches;
}

QString RegExp::replace(const QString& text, const Replacer& replacer, bool all) const {
    QString result;
    qsizetype copied = 0;
    search(text, [&](const RegExpMatch& match) {
        result += QStringView(text).sliced(copied, match.start() - copied);
        result += replacer(match);
        copied = match.end();
        return all;
    });
    // Nothing was replaced or added before position 0, so the text is returned as it is.
    if (copied == 0 && result.isEmpty()) return text;
    result += QStringView(text).sliced(copied);
    return result;
}

QString RegExp::replaceAll(const QString& text, const QString& replacement) const {
    // The replacement goes in literally; a "$1" in it is not expanded.
    return replaceAll(text, [&](const RegExpMatch&) { return replacement; });
}

QString RegExp::replaceAll(const QString& text, const Replacer& replacer) const {
    return replace(text, replacer, true);
}

QString RegExp::replaceFirst(const QString& text, const Replacer& replacer) const {
    return replace(text, replacer, false);
}

QStringList RegExp::split(const QString& text) const {
    QStringList pieces;
    qsizetype start = 0;
    search(text, [&](const RegExpMatch& match) {
        // Empty matches at the start of a piece and matches at the end of the text cut nothing, so
        // an empty pattern splits "abc" into "a", "b" and "c".
        if (match.end() == start || match.start() == text.size()) return true;
        pieces.append(text.sliced(start, match.start() - start));
        start = match.end();
        return true;
    });
    pieces.append(text.sliced(start));
    return pieces;
}

}  // namespace qoru

namespace qoru {

// The new slice replaces an outer one even if it ends later. Slices must end in reverse order, on
// the thread that began them, for the right one to return.
RegExpTimeSlice::RegExpTimeSlice(std::chrono::milliseconds slice)
    : outer_(std::exchange(sliceEnd, std::chrono::steady_clock::now() + slice)) {}

RegExpTimeSlice::~RegExpTimeSlice() {
    sliceEnd = outer_;
}

// Installs the member cancel_, as the parameter has already been moved from; cancel_ must be
// initialised before outer_.
RegExpCancellation::RegExpCancellation(std::stop_token cancel)
    : cancel_(std::move(cancel)), outer_(std::exchange(cancelled, cancel_)) {}

RegExpCancellation::~RegExpCancellation() {
    cancelled = outer_;
}

}  // namespace qoru
