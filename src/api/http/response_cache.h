#pragma once

#include <QCoro/QCoroTask>
#include <QThreadPool>

#include "api/http/response_store.h"

namespace qoru {

/// The response cache as the UI thread sees it: it knows which URLs are stored, and leaves the disk to a
/// thread of its own, where everything happens in the order it was asked for. Only GETs take part.
class ResponseCache : public std::enable_shared_from_this<ResponseCache> {
public:
    explicit ResponseCache(const QString& folder);

    QCoro::Task<> open();

    /// The stored answer, when the request has a cache time other than 0 and the answer has not expired;
    /// one that has is dropped. The expiry of what is answered moves on by the request's cache time.
    QCoro::Task<std::optional<HttpResponse>> answer(const RequestOptions& request);

    /// Keeps a site's answer when its request had a cache time, and else drops what is stored for its URL.
    void take(const HttpResponse& response);

    QCoro::Task<> clear();

    /// Blocks until all is written.
    void flush() { worker_.waitForDone(); }

private:
    template <typename Work>
    auto onStore(Work work);

    QSet<QString> keys_;  ///< Of what may be stored: an entry's expiry is found out when it is looked up.
    ResponseStore store_;
    QThreadPool worker_;
};

}  // namespace qoru
