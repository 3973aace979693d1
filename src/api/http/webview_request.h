#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <optional>

#include "api/http/http_response.h"
#include "utils/json.h"

namespace qoru {

/// Loads a page in a hidden web view of its own, for sites that give their content to a browser only.
///
/// `options` is an object, and chooses the response's `webviewText`:
/// - "sourceRegex": the first URL that the page requests in which it is found and "notSourceRegex" is not;
/// - "webviewJs": the text that this script gives, "webviewJsDelay" milliseconds after the page has loaded;
/// - with both, whichever comes first; with neither, the page's HTML after that delay.
///
/// The status is 200 whatever the server answered. Throws HttpError when no page comes, TypeError for an
/// option or a script result of the wrong kind, and Error when the script gives nothing or time runs out.
QCoro::Task<HttpResponse> webviewRequestWithWindows(QString url, HeaderFields headers, Json options,
                                                    QString method = QStringLiteral("GET"),
                                                    std::optional<QString> params = std::nullopt);

/// The `params` for a request's body. What is no text goes as JSON or as a form, as the content type
/// says, and is left out without one; throws TypeError when it can be neither.
std::optional<QString> webviewPostData(const Json& body, const HeaderFields& headers);

/// How long a request with this delay may take in all.
std::chrono::milliseconds webviewTimeout(std::chrono::milliseconds delay);

}  // namespace qoru
