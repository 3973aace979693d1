#include "cookie_jar.h"

#include <QNetworkCookie>

namespace qoru {
namespace {

using namespace Qt::StringLiterals;

/// The store reports its changes in order, so a numbered cookie of this host marks a point among them.
constexpr auto kMarkHost = "mark.invalid"_L1;

}  // namespace

CookieJar::CookieJar(QWebEngineCookieStore& store) : store_(store) {
    connect(&store, &QWebEngineCookieStore::cookieAdded, this, &CookieJar::onAdded);
    connect(&store, &QWebEngineCookieStore::cookieRemoved, this, &CookieJar::deleteCookie);
}

QByteArray CookieJar::header(const QUrl& url) const {
    QByteArrayList pairs;
    for (const QNetworkCookie& cookie : cookiesForUrl(url)) pairs += cookie.toRawForm(QNetworkCookie::NameAndValueOnly);
    return pairs.join("; ");
}

void CookieJar::adopt(const QByteArray& header, const QUrl& url) {
    const QList<QNetworkCookie> held = cookiesForUrl(url);
    for (const QByteArray& pair : header.split(';')) {
        const qsizetype equals = pair.indexOf('=');
        if (equals < 0) continue;
        QNetworkCookie cookie(pair.first(equals).trimmed(), pair.sliced(equals + 1).trimmed());
        const auto isSame = [&](const QNetworkCookie& other) {
            return other.name() == cookie.name() && other.value() == cookie.value();
        };
        if (std::ranges::any_of(held, isSame)) continue;
        cookie.setPath(u"/"_s);
        cookie.setSecure(cookie.name().startsWith("__Host-") || cookie.name().startsWith("__Secure-"));
        store_.setCookie(cookie, url);
    }
}

void CookieJar::whenSettled(QObject* context, std::function<void()> then) {
    waiters_[++lastMark_] = {context, std::move(then)};
    store_.setCookie(QNetworkCookie("mark", QByteArray::number(lastMark_)), QUrl("http://"_L1 + kMarkHost));
}

void CookieJar::onAdded(const QNetworkCookie& cookie) {
    if (cookie.domain() != kMarkHost) {
        insertCookie(cookie);
    } else if (const auto waiter = waiters_.extract(cookie.value().toLongLong()); waiter && waiter.mapped().context) {
        waiter.mapped().then();
    }
}

}  // namespace qoru
