#pragma once

#include <QNetworkCookieJar>
#include <QPointer>
#include <QWebEngineCookieStore>

#include <functional>
#include <map>

namespace qoru {

/// Follows the engine's cookie store, which can be written and watched but not asked.
class CookieJar : public QNetworkCookieJar {
public:
    explicit CookieJar(QWebEngineCookieStore& store);

    /// The value of a Cookie header for `url`.
    QByteArray header(const QUrl& url) const;

    /// Stores the pairs of a Cookie header as cookies of the URL's host, unless it has them already.
    void adopt(const QByteArray& header, const QUrl& url);

    /// Calls `then` once every change made so far is both in the store and here, unless `context` is gone.
    void whenSettled(QObject* context, std::function<void()> then);

private:
    struct Waiter {
        QPointer<QObject> context;
        std::function<void()> then;
    };

    void onAdded(const QNetworkCookie& cookie);

    QWebEngineCookieStore& store_;
    std::map<qint64, Waiter> waiters_;
    qint64 lastMark_ = 0;
};

}  // namespace qoru
