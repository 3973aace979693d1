#pragma once

#include <QCoro/QCoroTask>

#include "api/http/companion_http_client.h"
#include "api/http/http_response.h"

// The chain of transports behind the response cache, the last link first.

namespace qoru {

/// Turns the options of a request into a plain request for the companion library's client.
class ConversionLayerAdapter {
public:
    QCoro::Task<StreamedResponse> fetch(const RequestOptions& options) const;

private:
    static PlainRequest fromOptions(const RequestOptions& options);

    CompanionHttpClient client_ = CompanionHttpClient::create(false);
};

/// Writes the HTTP log and follows redirects, with the method and the body unchanged but after a 303,
/// which leads to a GET without a body.
class MyAdapter {
public:
    /// Notes the first redirect in the options' extras. The adapter and the options must outlive the task.
    QCoro::Task<StreamedResponse> fetch(RequestOptions& options) const;

private:
    ConversionLayerAdapter next_;
};

}  // namespace qoru
