#pragma once

#include <QString>

// The rules for redirects, whether the library follows them or the program does.

namespace qoru::companion {

inline constexpr int kMaxRedirects = 5;
inline constexpr char kTooManyRedirects[] = "重定向次数过多";
inline constexpr char kBadRedirect[] = "重定向缺少有效的location";

/// The header fields that a redirect to another site does not carry along.
inline constexpr QStringView kSiteBoundHeaders[] = {u"cookie", u"authorization"};

/// The header fields that describe a body, which a hop without one does not carry.
inline constexpr QStringView kBodyHeaders[] = {u"content-type", u"content-length", u"content-encoding",
                                               u"content-language", u"content-location"};

bool isRedirect(qint64 status);

/// Whether the redirect makes the next hop a GET without a body: HTTP says so of a 303 to any method
/// but GET and HEAD, and forms that log in or search answer their POST with one.
bool turnsIntoGet(qint64 status, QStringView method);

/// Whether two URLs have one registrable domain, or one host where there is no such domain.
bool isSameSite(const QString& url, const QString& otherUrl);

}  // namespace qoru::companion
