/*
 * Gathers what the companion library reports about one request and wakes the coroutine that reads
 * it. Head, data and end each change the state first and then complete the waiter, if there is
 * one. The first end wins: after it, later reports are ignored. A timer asks the library how long
 * the request has waited and aborts it when that reaches the timeout.
 */
#include "api/http/task_tracker.h"

#include "companion_bridge/companion_api.h"
#include "companion_bridge/companion_lib.h"
#include "utils/text.h"

namespace qoru {
namespace {

HttpError::Kind kindOf(CompanionFailure failure) {
    using enum CompanionFailure;
    switch (failure) {
    case other: return HttpError::Kind::client;
    case badResponse: return HttpError::Kind::badResponse;
    case connectTimeout: return HttpError::Kind::connectionTimeout;
    case sendTimeout: return HttpError::Kind::sendTimeout;
    case receiveTimeout: return HttpError::Kind::receiveTimeout;
    case badCertificate: return HttpError::Kind::badCertificate;
    case handshake: return HttpError::Kind::handshake;
    case connection: return HttpError::Kind::connectionError;
    case socket: return HttpError::Kind::socket;
    }
    Q_UNREACHABLE();
}

HttpError::Kind timeoutKind(companion::Stage stage) {
    if (stage == companion::Stage::connecting) return HttpError::Kind::connectionTimeout;
    return stage == companion::Stage::sending ? HttpError::Kind::sendTimeout : HttpError::Kind::receiveTimeout;
}

/// What the site did in the time, in words for the user.
QString timeoutReason(companion::Stage stage, bool answered, std::chrono::milliseconds timeout) {
    // Fractions are kept: 1500 ms reads "1.5".
    const QString seconds = QString::number(std::chrono::duration<double>(timeout).count());
    switch (stage) {
    case companion::Stage::connecting: return u"%1秒内没有连上服务器"_s.arg(seconds);
    case companion::Stage::sending: return u"服务器%1秒内没有收下请求"_s.arg(seconds);
    case companion::Stage::receiving: break;
    }
    // A head has arrived here but the body has stalled, which the user is told apart from no
    // answer at all.
    if (answered) return u"服务器答复到一半，%1秒没有再传来数据"_s.arg(seconds);
    return u"服务器%1秒内没有答复"_s.arg(seconds);
}

}  // namespace

// Without a timeout the timer never starts, and the request may wait without limit.
TaskTracker::TaskTracker(qint64 id, QString url, std::optional<std::chrono::milliseconds> timeout)
    : id_(id), url_(std::move(url)) {
    if (!timeout) return;
    timeout_ = *timeout;
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.callOnTimeout([this] { checkTimeout(); });
    timer_.start(timeout_);
}

void TaskTracker::setHead(const CompanionResponse& response) {
    if (closed_) return;
    statusCode = int(response.statusCode);
    // A negative length leaves contentLength empty.
    if (response.contentLength >= 0) contentLength = response.contentLength;
    for (const auto& [name, value] : response.headers) headers.add(name.toLower(), value);
    wake();
}

void TaskTracker::addData(const QByteArray& chunk) {
    if (closed_) return;
    if (!chunk.isEmpty()) unread_.append(chunk);
    wake();
}

// An end without an error still counts as a failure when no head came, since a reader would have
// no status to go by.
void TaskTracker::close(const std::optional<QString>& error, CompanionFailure kind) {
    if (closed_) return;
    if (error) return closeWith(failure(kindOf(kind), *error));
    closeWith(hasHead() ? nullptr
                        : std::make_exception_ptr(StateError(u"task completed without an error or response"_s)));
}

// The tracker is closed here and does not wait for the library to confirm. A close() that follows
// the cancelling finds it closed and changes nothing.
void TaskTracker::abort(HttpError::Kind kind, const QString& message) {
    if (closed_) return;
    CompanionLib::instance().cancelRequest(id_);
    closeWith(failure(kind, message));
}

// A change that comes while nobody waits is not remembered. Callers must look at the head, the
// data and the closed state before they wait, or they may wait for something that has already
// happened.
QCoro::Task<> TaskTracker::changed() {
    return waiter_.emplace().future();
}

// Does nothing while the request runs or after it ended well. The error is kept, so each later
// call throws it again.
void TaskTracker::throwIfFailed() const {
    if (error_) std::rethrow_exception(error_);
}

// The library knows how long the request has really waited, also when this thread was busy meanwhile.
void TaskTracker::checkTimeout() {
    const auto activity = CompanionLib::instance().activityOf(id_);
    if (!activity) return;
    // Activity since the start has shortened the wait. With a timeout of 10 s and 4 s waited, the
    // timer runs for another 6 s.
    if (activity->waited < timeout_) return timer_.start(timeout_ - activity->waited);
    abort(timeoutKind(activity->stage), timeoutReason(activity->stage, hasHead(), timeout_));
}

void TaskTracker::closeWith(std::exception_ptr error) {
    // The state is set before waking, so that the woken reader finds the request closed and its
    // error in place.
    closed_ = true;
    error_ = std::move(error);
    timer_.stop();
    wake();
}

std::exception_ptr TaskTracker::failure(HttpError::Kind kind, const QString& message) const {
    return std::make_exception_ptr(HttpError(kind, message + u", "_s + url_));
}

void TaskTracker::wake() {
    // The waiter is taken out before it is completed, so that a changed() called during the
    // completion can set up a new one without losing it.
    if (waiter_) std::exchange(waiter_, std::nullopt)->complete();
}

}  // namespace qoru
