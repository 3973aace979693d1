/*
 * Wraps a library that reports through callbacks in coroutines that can be awaited. `start`
 * registers a tracker under a new id and hands the request over; the callbacks find the tracker by
 * that id and feed it the head, the chunks and the end. The readers take chunks from the tracker
 * and wait for its next change when there are none. The task map and the StreamedResponse share
 * the tracker, so it stays valid for whichever needs it longer.
 */
#include "api/http/companion_http_client.h"

#include <QRandomGenerator>

#include <unordered_map>

#include "api/http/request_checks.h"
#include "api/http/task_tracker.h"
#include "api/http/uri.h"
#include "companion_bridge/companion_lib.h"
#include "companion_bridge/http_callbacks.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/text.h"

namespace qoru {
namespace {

using Tracker = std::shared_ptr<TaskTracker>;

/// By id, from `send` until the completion callback. Never destroyed, as requests may still run at exit.
std::unordered_map<qint64, Tracker>& tasks() {
    static auto* const tasks = new std::unordered_map<qint64, Tracker>;
    return *tasks;
}

// Null once the request has completed, so that callbacks which come later are dropped.
TaskTracker* tracker(qint64 id) {
    const auto found = tasks().find(id);
    return found == tasks().end() ? nullptr : found->second.get();
}

void dataCallback(const QByteArray& chunk, qint64 id) {
    if (TaskTracker* task = tracker(id)) task->addData(chunk);
}

void responseCallback(const CompanionResponse& response) {
    if (TaskTracker* task = tracker(response.id)) task->setHead(response);
}

void completeCallback(qint64 id, const std::optional<QString>& error, CompanionFailure kind) {
    // Taking the entry out first makes the first completion count: another one for the same id
    // finds nothing. The extracted node keeps the tracker alive during `close`.
    if (const auto entry = tasks().extract(id)) entry.mapped()->close(error, kind);
}

// The id is a hash, so it may collide; the loop draws again until no running request has it. An id
// may come back once its request has completed.
qint64 newRequestId(const QString& url) {
    constexpr int kRandomValues = 512;
    while (true) {
        const int random = QRandomGenerator::system()->bounded(kRandomValues);
        const qint64 id = fastHash(url + QString::number(random) + u'-' + QString::number(nowMicroseconds()));
        if (!tracker(id)) return id;
    }
}

CompanionHttpMethod convertMethod(const QString& method) {
    const QString name = method.toUpper();
    if (name == "POST"_L1) return CompanionHttpMethod::post;
    if (name == "PUT"_L1) return CompanionHttpMethod::put;
    if (name == "DELETE"_L1) return CompanionHttpMethod::delete_;
    // Any other name, such as PATCH, is sent as a GET.
    return name == "HEAD"_L1 ? CompanionHttpMethod::head : CompanionHttpMethod::Get;
}

CompanionRequest toCompanionRequest(const PlainRequest& request, bool flag) {
    // A URL that cannot be normalised goes into the check below as it stands.
    const QString url = normalizeUri(request.url).value_or(request.url);
    requireSendable(url, request.headers);
    CompanionRequest native{url, newRequestId(url), flag, request.body, convertMethod(request.method)};
    native.headers.reserve(request.headers.size());
    for (const auto& [name, value] : request.headers) native.headers.append({trim(name), value});
    return native;
}

/// A request that the library does not take gets no completion from it.
QCoro::Task<> handOver(CompanionRequest request) {
    static constexpr HttpCallbacks kCallbacks{dataCallback, responseCallback, completeCallback};
    try {
        co_await httpRequest(request, kCallbacks);
    } catch (const std::exception& error) {
        completeCallback(request.id, errorText(error), CompanionFailure::other);
    }
}

/// From here on, joining a body's pieces would hold the UI thread for more than a few milliseconds.
constexpr qsizetype kLargeBody = qsizetype{4} << 20;

QCoro::Task<std::optional<QByteArrayList>> readChunks(Tracker tracker) {
    while (true) {
        // The order matters: data comes before the failure, and the failure before the end. If a
        // chunk and a failure are both there, this read returns the chunk and the next one throws,
        // so nothing that arrived is lost and a broken body does not look complete.
        QByteArrayList chunks = tracker->takeData();
        if (!chunks.isEmpty()) co_return std::optional(std::move(chunks));
        tracker->throwIfFailed();
        if (tracker->isClosed()) co_return std::optional<QByteArrayList>();
        // A wake does not say what has changed, so the loop looks at everything again.
        co_await tracker->changed();
    }
}

QCoro::Task<std::optional<QByteArray>> readFrom(Tracker tracker) {
    std::optional<QByteArrayList> chunks = co_await readChunks(std::move(tracker));
    if (!chunks) co_return std::nullopt;
    // A single chunk is moved out, which spares the copy that joining makes.
    co_return chunks->size() == 1 ? chunks->takeFirst() : chunks->join();
}

QCoro::Task<QByteArray> readAllFrom(Tracker tracker, StreamedResponse::Progress onProgress) {
    QByteArrayList body;
    qsizetype size = 0;
    while (std::optional<QByteArrayList> chunks = co_await readChunks(tracker)) {
        // Counted before the move below empties the list.
        for (const QByteArray& chunk : *chunks) size += chunk.size();
        body += std::move(*chunks);
        if (onProgress) onProgress(size, tracker->contentLength);
    }
    if (body.size() == 1) co_return body.takeFirst();
    if (size < kLargeBody) co_return body.join();
    // Named, since GCC 12 destroys a lambda's captures twice when the lambda is made inside co_await.
    auto join = [body = std::move(body)] { return body.join(); };
    co_return co_await runInPool(std::move(join));
}

QCoro::Task<PlainResponse> collect(QCoro::Task<StreamedResponse> sent) {
    // Kept in this coroutine until the body is read, since its destructor would abort the
    // transfer.
    StreamedResponse streamed = co_await std::move(sent);
    PlainResponse response{streamed.statusCode(), streamed.headers()};
    response.body = co_await streamed.readAll();
    co_return response;
}

}  // namespace

StreamedResponse::StreamedResponse(Tracker tracker) : tracker_(std::move(tracker)) {}

StreamedResponse::StreamedResponse(StreamedResponse&&) noexcept = default;

StreamedResponse& StreamedResponse::operator=(StreamedResponse&& other) noexcept {
    // The temporary takes over the old tracker, and its destructor aborts the transfer that this
    // object gives up.
    const StreamedResponse abandoned(std::exchange(tracker_, std::move(other.tracker_)));
    return *this;
}

StreamedResponse::~StreamedResponse() {
    // A moved-from response has no tracker and must not abort the transfer it passed on.
    if (tracker_) tracker_->abort(HttpError::Kind::cancel, u"请求已取消"_s);
}

int StreamedResponse::statusCode() const {
    return tracker_->statusCode;
}

std::optional<qint64> StreamedResponse::contentLength() const {
    return tracker_->contentLength;
}

const HeaderFields& StreamedResponse::headers() const {
    return tracker_->headers;
}

QCoro::Task<std::optional<QByteArray>> StreamedResponse::read() {
    // The coroutine gets its own copy of the tracker, so a waiting read survives the destruction
    // of this object and can report the cancellation.
    return readFrom(tracker_);
}

QCoro::Task<QByteArray> StreamedResponse::readAll(Progress onProgress) {
    return readAllFrom(tracker_, std::move(onProgress));
}

QCoro::Task<PlainResponse> CompanionHttpClient::get(const QString& url, const HeaderFields& headers) const {
    return collect(send({.url = url, .headers = headers}));
}

QCoro::Task<StreamedResponse> CompanionHttpClient::start(PlainRequest request, bool flag) {
    // Comes before the registration, so a request that is refused here leaves no entry in the map.
    CompanionRequest native = toCompanionRequest(request, flag);
    const auto task = std::make_shared<TaskTracker>(native.id, native.url, request.timeout);
    // Has to precede the hand-over: a callback for an id that is not in the map is ignored.
    tasks().emplace(native.id, task);
    // Not awaited, because the outcome arrives through the callbacks. The request is moved in, as
    // it must outlive this call.
    handOver(std::move(native));

    // A head that is here wins over a failure that followed it; reading the body then reports the
    // failure.
    while (!task->hasHead()) {
        task->throwIfFailed();
        co_await task->changed();
    }
    co_return StreamedResponse(task);
}

}  // namespace qoru
