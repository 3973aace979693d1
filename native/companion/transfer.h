#pragma once

#include <QDeadlineTimer>

#include <mutex>

#include "companion/body_decoder.h"
#include "companion/callback_queue.h"
#include "companion/curl_handles.h"
#include "companion/records.h"
#include "companion/response_head.h"

namespace qoru::companion {

struct HttpConfig {
    QByteArray proxy;  ///< Empty for none.
    std::optional<std::chrono::milliseconds> connectTimeout;
    std::optional<std::chrono::milliseconds> timeout;  ///< For the whole request, its redirects included.
};

struct CallbackHandles {
    qint64 data = 0;
    qint64 response = 0;
    qint64 completion = 0;
};

/// One request, from its first hop to its completion callback. It is the network thread's, but for `activity`.
class Transfer {
public:
    Transfer(CompanionRequest request, CallbackHandles handles, HttpConfig config, CallbackQueue& callbacks);

    qint64 id() const { return request_.id; }
    Activity activity() const;

    /// A handle for the next hop, whose CURLINFO_PRIVATE is this transfer.
    CURL* prepareHop(CURLSH* share);
    CURL* handle() const { return easy_.get(); }

    /// Queues what has arrived of the body as one chunk.
    void reportData();

    /// Takes the outcome of a hop. True when there is a redirect to follow; else the request is complete.
    bool endHop(CURLcode result);

    void complete(const std::optional<QString>& error, CompanionFailure kind = CompanionFailure::other);

private:
    template <typename Value>
    void set(CURLoption option, Value value) {
        curl_easy_setopt(easy_.get(), option, value);
    }

    void setConnectionOptions(CURLSH* share);
    void setRequestOptions();
    void setCallbacks();

    void enter(Stage stage);
    void takeHeadLine(QByteArrayView line);
    bool takeData(QByteArrayView bytes);
    void reportHead(qint64 status);

    /// Points the request at the redirect's target, or gives the reason why not.
    std::optional<QString> followRedirect();

    CompanionRequest request_;
    const CallbackHandles handles_;
    const HttpConfig config_;
    const QDeadlineTimer deadline_;
    CallbackQueue& callbacks_;

    enum class Answer { awaited, redirect, reported };
    Answer answer_ = Answer::awaited;
    bool answering_ = false;  ///< A line of this hop's answer has come.
    ResponseHead head_;
    std::optional<BodyDecoder> decoder_;  ///< Of the answer that is reported.
    std::optional<QString> undecodable_;
    QByteArray unreported_;
    qint64 bodySize_ = 0;
    int redirects_ = 0;

    mutable std::mutex activityMutex_;
    Stage stage_ = Stage::connecting;
    std::chrono::steady_clock::time_point waitingSince_ = std::chrono::steady_clock::now();

    char errorText_[CURL_ERROR_SIZE] = {};
    CurlList headerLines_;
    CurlEasy easy_;
};

}  // namespace qoru::companion
