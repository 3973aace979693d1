#pragma once

#include "api/http/http_response.h"

namespace qoru {

/// A page that an operation fetched, as its scripts and the rule debugger see it.
struct PageInfo {
    RequestOptions requestOptions;
    int statusCode = 0;
    HeaderFields headers;
    QString body;  ///< The text that the rules worked on.

    /// The URL that was asked for, or where its first redirect led.
    QString getRealUri() const;

    /// "url", "headers" and "method".
    nlohmann::ordered_json request() const;

    /// "body", "headers" and "statusCode".
    nlohmann::ordered_json response() const;
};

}  // namespace qoru
