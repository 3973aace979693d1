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

    /// The stored answer, when the request has a cache time other than 0. Its expiry then moves on.
    QCoro::Task<std::optional<HttpResponse>> answer(const RequestOptions& request);

    /// Keeps a site's answer when its request had a cache time, and else drops what is stored for its URL.
    void take(const HttpResponse& response);

    QCoro::Task<> clear();

    /// Blocks until all is written.
    void flush() { worker_.waitForDone(); }

private:
    template <typename Work>
    auto onStore(Work work);

    QSet<QString> keys_;
    ResponseStore store_;
    QThreadPool worker_;
};

}  // namespace qoru
