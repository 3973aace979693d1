#pragma once

#include <QWebEngineUrlRequestInterceptor>

#include <functional>

namespace qoru {

/// Hands each request that a profile or a page is about to send to a function, which may change or block it.
class RequestInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    using Handler = std::function<void(QWebEngineUrlRequestInfo&)>;

    RequestInterceptor(Handler handler, QObject* parent)
        : QWebEngineUrlRequestInterceptor(parent), handler_(std::move(handler)) {}

    void interceptRequest(QWebEngineUrlRequestInfo& request) override { handler_(request); }

private:
    const Handler handler_;
};

}  // namespace qoru
