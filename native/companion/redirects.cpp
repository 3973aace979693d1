/*
 * Decides whether a status is a redirect, whether the next hop becomes a GET, and whether two URLs
 * belong to one site.
 */
#include "companion/redirects.h"

#include <QUrl>

#include <libpsl.h>

#include <cctype>

namespace qoru::companion {
namespace {

// An IPv6 host has colons and an IPv4 one ends in a digit. They are kept whole, since cutting them
// like a name would make unrelated machines one site. A host without a registrable domain also
// stands for itself.
QByteArray siteOf(const QString& url) {
    QByteArray host = QUrl(url).host(QUrl::FullyEncoded).toLatin1();
    const bool isAddress = host.isEmpty() || host.contains(':') || std::isdigit(uchar(host.back()));
    const char* const domain = isAddress ? nullptr : psl_registrable_domain(psl_builtin(), host.constData());
    return domain ? QByteArray(domain) : host;
}

}  // namespace

bool isRedirect(qint64 status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool turnsIntoGet(qint64 status, QStringView method) {
    constexpr int kSeeOther = 303;
    return status == kSeeOther && method.compare(u"GET", Qt::CaseInsensitive) != 0 &&
           method.compare(u"HEAD", Qt::CaseInsensitive) != 0;
}

bool isSameSite(const QString& url, const QString& otherUrl) {
    const QByteArray site = siteOf(url);
    // Two URLs without a host do not count as one site.
    return !site.isEmpty() && site == siteOf(otherUrl);
}

}  // namespace qoru::companion
