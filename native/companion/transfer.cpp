/*
 * Carries one request through its hops, each on a curl handle of its own, and reports its head,
 * body and end to the callback queue. prepareHop() sets the handle up; while curl runs, the
 * callbacks collect the head, decode the body into unreported_ and keep the stage up to date.
 * endHop() then either prepares the request for the redirect's target and asks for another hop, or
 * completes it. All this happens on the network thread; activity() can be called from another, so
 * the stage and its clock have a mutex.
 */
#include "companion/transfer.h"

#include <algorithm>
#include <climits>

#include "companion/redirects.h"

using namespace Qt::StringLiterals;

namespace qoru::companion {
namespace {

/// After decompression. Pages and pictures are far smaller; a body that never ends must not fill the memory.
constexpr qint64 kMaxBodySize = 128 << 20;
// Also the most that reportHead() reserves in advance.
constexpr long kReceiveBufferSize = 64 << 10;
// Lower statuses are interim; the real answer follows them.
constexpr int kFirstFinalStatus = 200;

bool hasName(const CompanionHttpHeader& header, QStringView name) {
    return QStringView(header.name).compare(name, Qt::CaseInsensitive) == 0;
}

QStringView methodName(CompanionHttpMethod method) {
    switch (method) {
    case CompanionHttpMethod::Get: return u"GET";
    case CompanionHttpMethod::post: return u"POST";
    case CompanionHttpMethod::put: return u"PUT";
    case CompanionHttpMethod::delete_: return u"DELETE";
    case CompanionHttpMethod::head: return u"HEAD";
    }
    return u"GET";
}

CurlList headerLinesOf(const CompanionRequest& request) {
    // "Name:" leaves out a field of curl's own, and "Name;" sends an empty one.
    curl_slist* lines = curl_slist_append(nullptr, "Expect:");
    for (const CompanionHttpHeader& header : request.headers) {
        if (hasName(header, u"content-length")) continue;  // Always that of the body.
        const QByteArray value = header.value.toUtf8().trimmed();
        const QByteArray line = header.name.toUtf8() + (value.isEmpty() ? ";"_ba : ": " + value);
        // curl copies the line, so the local buffer may go.
        lines = curl_slist_append(lines, line.constData());
    }
    return CurlList(lines);
}

// Setting a second URL on the same handle resolves it against the first: base path /a/b with
// location "c" gives /a/c. Curl's calls return nonzero on failure, so the chain stops at the first
// that fails.
std::optional<QString> resolveLocation(const QString& base, const QString& location) {
    const CurlUrl url(curl_url());
    char* text = nullptr;
    if (location.isEmpty() || curl_url_set(url.get(), CURLUPART_URL, base.toUtf8().constData(), 0) ||
        curl_url_set(url.get(), CURLUPART_URL, location.toUtf8().constData(), CURLU_URLENCODE | CURLU_ALLOW_SPACE) ||
        curl_url_get(url.get(), CURLUPART_URL, &text, 0)) {
        return std::nullopt;
    }
    // The text is curl's to free, which CurlText does after QString has copied it.
    return QString::fromUtf8(CurlText(text).get());
}

struct Failure {
    CompanionFailure kind;
    QString reason;  ///< Short, in Chinese, for the user; curl's own words follow it as a detail.
};

/// The time-out of the whole request as the user reads it.
QString secondsOf(const std::optional<std::chrono::milliseconds>& timeout) {
    // 30000 ms reads as "30". The question mark is for a time-out that came without a limit being
    // set.
    return timeout ? QString::number(std::chrono::duration<double>(*timeout).count()) : u"?"_s;
}

/// The kind and a reason for the user, by what curl says and how far the request had come. A site that
/// has begun to answer did answer: it was too slow to finish.
Failure failureOf(CURLcode result, Stage stage, bool answering, const HttpConfig& config) {
    using enum CompanionFailure;
    switch (result) {
    // One curl code covers every time-out, so the stage tells which part was too slow.
    case CURLE_OPERATION_TIMEDOUT:
        if (stage == Stage::connecting) return {connectTimeout, u"未能在时限内连上服务器"_s};
        if (stage == Stage::sending) return {sendTimeout, u"未能在时限内发出请求"_s};
        if (answering) return {receiveTimeout, u"服务器答复太慢，%1秒内没有传完"_s.arg(secondsOf(config.timeout))};
        return {receiveTimeout, u"服务器%1秒内没有答复"_s.arg(secondsOf(config.timeout))};
    case CURLE_UNSUPPORTED_PROTOCOL: return {other, u"地址或回应的协议不受支持"_s};
    case CURLE_URL_MALFORMAT: return {other, u"地址无效"_s};
    case CURLE_COULDNT_RESOLVE_PROXY: return {connection, u"找不到代理服务器"_s};
    case CURLE_COULDNT_RESOLVE_HOST: return {connection, u"找不到服务器"_s};
    case CURLE_COULDNT_CONNECT: return {connection, u"服务器拒绝连接或无法到达"_s};
    case CURLE_PROXY: return {connection, u"代理服务器拒绝了请求"_s};
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS: return {badCertificate, u"服务器的证书不可信或与地址不符"_s};
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CRL_BADFILE: return {badCertificate, u"无法读取受信任的证书"_s};
    case CURLE_SSL_CONNECT_ERROR: return {handshake, u"加密连接的握手失败"_s};
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM: return {socket, u"服务器的回应不合HTTP协议"_s};
    case CURLE_GOT_NOTHING: return {socket, u"服务器什么也没有返回就断开了"_s};
    case CURLE_PARTIAL_FILE: return {badResponse, u"响应没有收完连接就断开了"_s};
    case CURLE_SEND_ERROR: return {socket, u"发送数据时连接中断"_s};
    case CURLE_RECV_ERROR: return {socket, u"接收数据时连接中断"_s};
    case CURLE_OUT_OF_MEMORY: return {other, u"响应头过长或内存不足"_s};
    case CURLE_TOO_MANY_REDIRECTS: return {other, QString::fromUtf8(kTooManyRedirects)};
    default: return {other, u"请求失败"_s};
    }
}

}  // namespace

// The deadline runs from here, not from the first connection, and covers all redirects together.
Transfer::Transfer(CompanionRequest request, CallbackHandles handles, HttpConfig config, CallbackQueue& callbacks)
    : request_(std::move(request)),
      handles_(handles),
      config_(std::move(config)),
      deadline_(config_.timeout ? QDeadlineTimer(*config_.timeout) : QDeadlineTimer(QDeadlineTimer::Forever)),
      callbacks_(callbacks) {}

Activity Transfer::activity() const {
    using namespace std::chrono;
    const std::scoped_lock lock(activityMutex_);
    return {stage_, duration_cast<milliseconds>(steady_clock::now() - waitingSince_)};
}

// A new handle for each hop starts from curl's defaults, so nothing of the previous method or body
// has to be undone. The old one must have left the multi handle by now, as it is freed here.
CURL* Transfer::prepareHop(CURLSH* share) {
    answer_ = Answer::awaited;
    answering_ = false;
    enter(Stage::connecting);
    easy_.reset(curl_easy_init());
    setConnectionOptions(share);
    setRequestOptions();
    setCallbacks();
    return easy_.get();
}

void Transfer::setConnectionOptions(CURLSH* share) {
    set(CURLOPT_SHARE, share);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_BUFFERSIZE, kReceiveBufferSize);
    // Without this, dropping a request waits for its name lookup.
    set(CURLOPT_QUICK_EXIT, 1L);

    // Set even when empty: the environment's proxy is not the user's setting.
    set(CURLOPT_PROXY, config_.proxy.constData());
    set(CURLOPT_NOPROXY, "");
    set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);

    set(CURLOPT_CONNECTTIMEOUT_MS, config_.connectTimeout ? long(config_.connectTimeout->count()) : long(INT_MAX));
    // Each hop gets what is left: of 30 seconds with 12 used, 18000 ms. An expired deadline gives
    // 1, because curl takes 0 as no limit.
    if (!deadline_.isForever()) set(CURLOPT_TIMEOUT_MS, std::max(1L, long(deadline_.remainingTime())));

    // curl keeps the parsed certificate bundle between connections only when it has no folder to search too.
    static const bool hasBundle = curl_version_info(CURLVERSION_NOW)->cainfo != nullptr;
    if (hasBundle) set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    if (const QByteArray bundle = qgetenv("SSL_CERT_FILE"); !bundle.isEmpty()) set(CURLOPT_CAINFO, bundle.constData());
}

void Transfer::setRequestOptions() {
    using enum CompanionHttpMethod;
    set(CURLOPT_URL, request_.url.toUtf8().constData());
    set(CURLOPT_ACCEPT_ENCODING, "gzip, deflate, br");
    // curl takes a compressed stream that stops short for a whole one, so the body is decoded here.
    set(CURLOPT_HTTP_CONTENT_DECODING, 0L);
    // curl does not copy the list, so a member keeps it alive for the length of the hop.
    headerLines_ = headerLinesOf(request_);
    set(CURLOPT_HTTPHEADER, headerLines_.get());

    // GET needs no option, being the default of a new handle.
    const CompanionHttpMethod method = request_.method;
    // Without this curl would wait for a body that the answer to a HEAD does not have.
    if (method == head) set(CURLOPT_NOBODY, 1L);
    // Replaces just the method's name; the body goes out by the same options as a POST's.
    if (method == put) set(CURLOPT_CUSTOMREQUEST, "PUT");
    if (method == delete_) set(CURLOPT_CUSTOMREQUEST, "DELETE");
    // A POST or PUT sends its body even when it is empty, a DELETE only when it has one. curl
    // reads the bytes from request_.body without copying them, so the body must not change during
    // a hop.
    if (method == post || method == put || (method == delete_ && !request_.body.isEmpty())) {
        set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request_.body.size()));
        set(CURLOPT_POSTFIELDS, request_.body.constData());
    }
}

// curl hands `this` back to each callback, so the transfer must stay at its address while the
// handle lives. The callbacks are lambdas without captures, which convert to the plain function
// pointers that curl takes.
void Transfer::setCallbacks() {
    set(CURLOPT_PRIVATE, this);
    set(CURLOPT_ERRORBUFFER, errorText_);

    set(CURLOPT_PREREQDATA, this);
    // curl calls this when the connection stands and the request is about to go out. Without a
    // body there is next to nothing to send, so the wait for the answer begins at once.
    const curl_prereq_callback connected = [](void* data, char*, char*, int, int) {
        auto* self = static_cast<Transfer*>(data);
        self->enter(self->request_.body.isEmpty() ? Stage::receiving : Stage::sending);
        return CURL_PREREQFUNC_OK;
    };
    set(CURLOPT_PREREQFUNCTION, connected);

    set(CURLOPT_NOPROGRESS, long(request_.body.isEmpty()));
    set(CURLOPT_XFERINFODATA, this);
    // Runs only for requests with a body, to notice when the last byte of it has gone out.
    const curl_xferinfo_callback progressed = [](void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent) {
        auto* self = static_cast<Transfer*>(data);
        // The stage is checked first, or each later call would restart the clock of the receiving
        // stage. Reading it needs no lock, as this thread is the one that writes it.
        if (self->stage_ == Stage::sending && sent >= self->request_.body.size()) self->enter(Stage::receiving);
        return 0;
    };
    set(CURLOPT_XFERINFOFUNCTION, progressed);

    set(CURLOPT_HEADERDATA, this);
    const curl_write_callback gotHeadLine = [](char* bytes, size_t, size_t size, void* data) {
        static_cast<Transfer*>(data)->takeHeadLine({bytes, qsizetype(size)});
        return size;
    };
    set(CURLOPT_HEADERFUNCTION, gotHeadLine);

    set(CURLOPT_WRITEDATA, this);
    const curl_write_callback gotData = [](char* bytes, size_t, size_t size, void* data) {
        // The error value makes curl end the transfer; endHop() finds the reason in the members
        // that takeData() has set.
        return static_cast<Transfer*>(data)->takeData({bytes, qsizetype(size)}) ? size : size_t(CURL_WRITEFUNC_ERROR);
    };
    set(CURLOPT_WRITEFUNCTION, gotData);
}

// Entering the current stage again restarts its clock, which takeData() uses to measure the time
// since the last bytes.
void Transfer::enter(Stage stage) {
    const std::scoped_lock lock(activityMutex_);
    stage_ = stage;
    waitingSince_ = std::chrono::steady_clock::now();
}

void Transfer::takeHeadLine(QByteArrayView line) {
    answering_ = true;
    if (answer_ != Answer::awaited) return;  // A trailer.
    // An empty line ends a head; the others are gathered.
    if (!line.trimmed().isEmpty()) return head_.addLine(line);

    long status = 0;
    curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
    // After an interim head such as 103 the answer is still awaited, and the next status line
    // clears its fields.
    if (status < kFirstFinalStatus) return;
    enter(Stage::receiving);
    // With the flag unset, a 302 is reported like any other response and the program may follow
    // it.
    answer_ = request_.flag && isRedirect(status) ? Answer::redirect : Answer::reported;
    if (answer_ == Answer::reported) {
        decoder_.emplace(head_.value("content-encoding"_L1).toLatin1());
        reportHead(status);
    }
}

void Transfer::reportHead(qint64 status) {
    // The length of a compressed body is not that of the bytes to come.
    curl_off_t length = -1;
    if (head_.value("content-encoding"_L1).isEmpty()) {
        curl_easy_getinfo(easy_.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    }
    // An unknown length of -1 reserves nothing, and 5000000 reserves 65536, so a declared length
    // cannot claim much memory.
    unreported_.reserve(std::clamp<qsizetype>(length, 0, kReceiveBufferSize));

    QVariantList fields;
    // The pair is wrapped in a QVariant because appending a bare list would add its two items
    // singly.
    for (const auto& [name, value] : head_.fields()) fields.append(QVariant(QVariantList{name, value}));
    callbacks_.add(handles_.response, {QVariant(QVariantList{status, qint64(length), fields, id()})});
}

bool Transfer::takeData(QByteArrayView bytes) {
    enter(Stage::receiving);
    if (answer_ != Answer::reported) return true;  // The body of a redirect is dropped.
    // unreported_ may still hold earlier chunks of this round, so the growth is what counts: from
    // 1000 to 1500 bytes adds 500.
    const qsizetype before = unreported_.size();
    undecodable_ = decoder_->decode(bytes, unreported_);
    bodySize_ += unreported_.size() - before;
    return !undecodable_ && bodySize_ <= kMaxBodySize;
}

// Passes on what has gathered since the last call and leaves the buffer empty. The size goes along
// so that the queue can hold the network back.
void Transfer::reportData() {
    if (unreported_.isEmpty()) return;
    const qsizetype size = unreported_.size();
    callbacks_.add(handles_.data, {std::exchange(unreported_, {}), id()}, size);
}

// Returns true when another hop is to start, and false once the completion has been queued.
bool Transfer::endHop(CURLcode result) {
    std::optional<QString> error;
    CompanionFailure kind = CompanionFailure::other;
    // Size and decoding come before curl's result: when takeData() refuses bytes, curl reports a
    // mere write error, which would hide the reason.
    if (bodySize_ > kMaxBodySize) {
        error = u"响应内容过大"_s;
    } else if (undecodable_) {
        error = undecodable_;
        kind = CompanionFailure::badResponse;
    } else if (result != CURLE_OK) {
        const Failure failure = failureOf(result, activity().stage, answering_, config_);
        // The buffer has the details of this failure if curl wrote them; otherwise the code's
        // general text serves.
        const char* const detail = *errorText_ ? errorText_ : curl_easy_strerror(result);
        error = failure.reason + u" ("_s + QString::fromUtf8(detail) + u')';
        // From here on curl is content, but the response may still lack the end of its head or of
        // its compressed stream.
        kind = failure.kind;
    } else if (answer_ == Answer::awaited) {
        error = u"响应头没有收完连接就断开了"_s;
        kind = CompanionFailure::socket;
    } else if (answer_ == Answer::redirect) {
        error = followRedirect();
        if (!error) return true;
    } else if ((error = decoder_->unfinished())) {
        kind = CompanionFailure::badResponse;
    }
    complete(error, kind);
    return false;
}

std::optional<QString> Transfer::followRedirect() {
    // The fifth redirect is still followed and the sixth fails.
    if (++redirects_ > kMaxRedirects) return QString::fromUtf8(kTooManyRedirects);
    const auto target = resolveLocation(request_.url, head_.value("location"_L1));
    if (!target) return QString::fromUtf8(kBadRedirect);
    // Compared before the URL is replaced below. Fields removed here stay away for the rest of the
    // request, even if a later hop leads back to the first site.
    if (!isSameSite(request_.url, *target)) {
        for (const QStringView name : kSiteBoundHeaders) {
            request_.headers.removeIf([name](const CompanionHttpHeader& header) { return hasName(header, name); });
        }
    }
    request_.url = *target;

    long status = 0;
    // easy_ is still the handle of the hop that has just ended.
    curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
    // After the other redirects, a 307 for instance, the method and body are sent again unchanged.
    if (turnsIntoGet(status, methodName(request_.method))) {
        request_.method = CompanionHttpMethod::Get;
        request_.body.clear();
        for (const QStringView name : kBodyHeaders) {
            request_.headers.removeIf([name](const CompanionHttpHeader& header) { return hasName(header, name); });
        }
    }
    return std::nullopt;
}

void Transfer::complete(const std::optional<QString>& error, CompanionFailure kind) {
    // Body data still held must go first, as the completion is the request's last callback.
    reportData();
    // An invalid QVariant in place of the text means success; the kind is sent in either case.
    callbacks_.add(handles_.completion, {id(), error ? QVariant(*error) : QVariant(), qint32(kind)});
}

}  // namespace qoru::companion
