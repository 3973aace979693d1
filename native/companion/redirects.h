#pragma once

#include <QString>

// The rules for redirects, whether the library follows them or the program does.

namespace qoru::companion {

inline constexpr int kMaxRedirects = 5;
inline constexpr char kTooManyRedirects[] = "重定向次数过多";
inline constexpr char kBadRedirect[] = "重定向缺少有效的location";

/// The header fields that a redirect to another site does not carry along.
inline constexpr QStringView kSiteBoundHeaders[] = {u"cookie", u"authorization"};

bool isRedirect(qint64 status);

/// Whether two URLs have one registrable domain, or one host where there is no such domain.
bool isSameSite(const QString& url, const QString& otherUrl);

}  // namespace qoru::companion
